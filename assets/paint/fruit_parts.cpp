/*
 * Draws the shared pieces of the fruit pictures: outlined and shaded bodies, layered stems, leaves
 * laid along a base-to-tip axis, berries of packed balls, seeded speckles and sepal outlines.
 * Routines that change pen, brush, transform or clip wrap the change in save and restore, so the
 * caller's painter state survives each call. Drupelets take two passes: packBalls lays out and
 * orders the balls, then paintBall draws each one under paintDrupelets' saved state.
 */
#include "fruit_parts.h"

#include "paintkit.h"

#include <QLineF>
#include <QLinearGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace paint {

qreal Dice::next() {
    // xorshift32: tiny, fast and identical everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The shift keeps the top 24 bits of the state, and dividing by 2^24 maps them into [0, 1);
    // the largest, 2^24 - 1, gives about 0.99999994, so 1 never comes out.
    return (state_ >> 8) / qreal(1u << 24);
}

void fillBody(QPainter &painter, const QPainterPath &body, const QBrush &fill,
              const QColor &outline, qreal outlineWidth) {
    painter.save();
    painter.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(body);
    painter.restore();
}

void shadedBody(QPainter &painter, const QPainterPath &body, const Tones &t,
                qreal outlineWidth) {
    const QRectF box = body.boundingRect();
    // The outline is the dark tone mixed 35 % of the way to black. For a box 256 wide starting at
    // x 0, the glow below sits near x 200 with a radius of about 90.
    fillBody(painter, body, ballShade(box, t.light, t.base, t.dark),
             mix(t.dark, Qt::black, 0.35), outlineWidth);
    // Light bounced back from below-right keeps the dark side round.
    softGlow(painter, body,
             QPointF(box.left() + 0.78 * box.width(),
                     box.top() + 0.86 * box.height()),
             0.35 * box.width(), withAlpha(t.base, 150));
}

// Strokes the same path three times, each narrower so it covers only the middle of the last: a
// dark rim 3 units wider than the stem, the stem colour, then a highlight at 30 % of the width
// shifted left by 18 % of it. Reordering the strokes would bury the thinner ones.
void paintStem(QPainter &painter, const QPainterPath &path, qreal width,
               const QColor &colour) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(mix(colour, Qt::black, 0.55), width + 3, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(
        QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(mix(colour, Qt::white, 0.35), width * 0.3,
                        Qt::SolidLine, Qt::RoundCap));
    painter.translate(-width * 0.18, 0);
    painter.drawPath(path);
    painter.restore();
}

namespace {

// Built in the leaf's own frame, with the base at the origin and the tip at (length, bend); the
// upper edge bulges out to 0.75 of the width and the lower to 0.7.
QPainterPath leafShape(qreal length, qreal width, qreal bend) {
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.25, -width * 0.75, length * 0.7,
                 -width * 0.6 + bend, length, bend);
    leaf.cubicTo(length * 0.7, width * 0.5 + bend, length * 0.25, width * 0.7,
                 0, 0);
    return leaf;
}

void leafVeins(QPainter &painter, qreal length, qreal width, qreal bend) {
    QPainterPath rib;
    rib.moveTo(length * 0.04, 0);
    rib.quadTo(length * 0.55, bend * 0.2 + width * 0.02, length * 0.92,
               bend * 0.9);
    painter.setPen(QPen(QColor(190, 235, 120, 220), width * 0.07, Qt::SolidLine,
                        Qt::RoundCap));
    painter.drawPath(rib);
    painter.setPen(QPen(QColor(190, 235, 120, 150), width * 0.04, Qt::SolidLine,
                        Qt::RoundCap));
    for (qreal s : {0.3, 0.5, 0.7}) {
        const QPointF on = rib.pointAtPercent(s);
        const qreal reach = width * 0.32 * (1.1 - s * 0.6);
        painter.drawLine(on, on + QPointF(reach * 0.8, -reach));
        painter.drawLine(on, on + QPointF(reach * 0.8, reach * 0.9));
    }
}

} // namespace

void paintLeaf(QPainter &painter, const QPointF &base, const QPointF &tip,
               qreal width, qreal bend) {
    const QLineF axis(base, tip);
    const qreal length = axis.length();
    painter.save();
    painter.translate(base);
    // QLineF::angle counts counter-clockwise with y up, while rotate turns clockwise on the y-down
    // canvas, hence the minus sign. Afterwards local x runs from base to tip, and the gradient
    // turns with the leaf.
    painter.rotate(-axis.angle());
    const QPainterPath leaf = leafShape(length, width, bend);
    QLinearGradient g(0, -width * 0.6, 0, width * 0.6);
    g.setColorAt(0.0, QColor(140, 215, 70));
    g.setColorAt(0.5, QColor(70, 165, 40));
    g.setColorAt(1.0, QColor(30, 110, 25));
    fillBody(painter, leaf, g, QColor(20, 75, 20), qMax(1.5, width * 0.08));
    painter.setClipPath(leaf);
    leafVeins(painter, length, width, bend);
    painter.restore();
}

namespace {

struct Ball {
    QPointF centre;
    qreal radius;
    // Squared distance from the box centre, each axis in half-box units, capped at 1; larger means
    // further out.
    qreal depth;
};

std::vector<Ball> packBalls(const QPainterPath &outline, qreal radius) {
    const QRectF box = outline.boundingRect();
    const QPointF mid = box.center();
    const qreal stepX = radius * 1.62;
    const qreal stepY = radius * 1.4;
    // Start the grid so that it lies symmetric about the middle.
    const qreal x0 = mid.x() - std::ceil(box.width() / 2 / stepX) * stepX;
    const qreal y0 = mid.y() - std::ceil(box.height() / 2 / stepY) * stepY;
    std::vector<Ball> balls;
    for (int row = 0; y0 + row * stepY <= box.bottom(); ++row) {
        const qreal y = y0 + row * stepY;
        const qreal shift = (row % 2) ? stepX * 0.5 : 0.0;
        for (qreal x = x0 + shift; x <= box.right(); x += stepX) {
            if (!outline.contains(QPointF(x, y)))
                continue;
            const qreal dx = (x - mid.x()) / (box.width() * 0.5);
            const qreal dy = (y - mid.y()) / (box.height() * 0.5);
            // Box corners give up to 2, so the cap keeps every radius between 0.73 and 1.08 times
            // `radius`.
            const qreal d2 = std::min(1.0, dx * dx + dy * dy);
            balls.push_back({QPointF(x, y), radius * (1.08 - 0.35 * d2), d2});
        }
    }
    // Outer balls come first, so the larger central ones are painted over them and the berry reads
    // as domed.
    std::sort(balls.begin(), balls.end(),
              [](const Ball &a, const Ball &b) { return a.depth > b.depth; });
    return balls;
}

void paintBall(QPainter &painter, const Ball &ball, const Tones &t) {
    const QPointF c = ball.centre;
    const qreal r = ball.radius;
    QRadialGradient g(c + QPointF(-0.35 * r, -0.4 * r), 1.25 * r);
    g.setColorAt(0.0, t.light);
    g.setColorAt(0.45, t.base);
    g.setColorAt(1.0, t.dark);
    painter.setPen(QPen(mix(t.dark, Qt::black, 0.4), r * 0.12));
    painter.setBrush(g);
    painter.drawEllipse(c, r, r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(c + QPointF(-0.38 * r, -0.42 * r), 0.22 * r, 0.16 * r);
}

} // namespace

void paintDrupelets(QPainter &painter, const QPainterPath &outline,
                    const Tones &t, qreal radius) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(t.dark);
    // The core, a little smaller than the outline so it hides between
    // the outer balls.
    const QPointF mid = outline.boundingRect().center();
    // Translate, scale and translate back scales about the middle. With the middle at (120, 140),
    // the point (220, 140) maps to (212, 140).
    QTransform shrink;
    shrink.translate(mid.x(), mid.y());
    shrink.scale(0.92, 0.92);
    shrink.translate(-mid.x(), -mid.y());
    painter.drawPath(shrink.map(outline));
    for (const Ball &ball : packBalls(outline, radius))
        paintBall(painter, ball, t);
    painter.restore();
}

void paintSpeckles(QPainter &painter, const QPainterPath &shape,
                   const QRectF &area, int count, qreal size,
                   const QColor &colour, unsigned seed) {
    Dice dice(seed);
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Each speckle takes x, y and size from the dice in that order, so with the same seed a larger
    // count keeps the earlier dots and adds more.
    for (int i = 0; i < count; ++i) {
        const QPointF at(dice.between(area.left(), area.right()),
                         dice.between(area.top(), area.bottom()));
        const qreal s = size * dice.between(0.6, 1.3);
        painter.drawEllipse(at, s, s * 0.8);
    }
    painter.restore();
}

QPainterPath sepalPath(const QPointF &base, const QPointF &tip, qreal width) {
    const QLineF axis(base, tip);
    // The axis turned a quarter turn and scaled to half the width. Base (0, 0), tip (0, -20) and
    // width 8 give side (4, 0), so the base spans x -4 to 4 and the controls sit beside (0, -8).
    const QPointF side =
        QPointF(-axis.dy(), axis.dx()) / axis.length() * (width * 0.5);
    const QPointF mid = base + (tip - base) * 0.4;
    QPainterPath p;
    p.moveTo(base + side);
    p.quadTo(mid + side, tip);
    p.quadTo(mid - side, base - side);
    p.closeSubpath();
    return p;
}

} // namespace paint
