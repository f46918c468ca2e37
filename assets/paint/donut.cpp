/*
 * Paints a glazed donut, seen from above at a slant, in its own design that is 100 units wide and
 * centred on the origin. paintDonut moves, turns and scales the painter to the caller's position
 * and size. It then paints the dough, the glaze and the sprinkles in that order, each over the
 * last. glazeShape computes the icing outline, which is used both to fill the icing and to decide
 * where sprinkles may land.
 */
#include "donut.h"

#include "fruit_parts.h"
#include "paintkit.h"

#include <array>
#include <cmath>

namespace paint {

namespace {

constexpr qreal kPi = 3.14159265358979;
// Design: a donut 100 units wide seen from above at a slant.
constexpr qreal kRx = 50;
constexpr qreal kRy = 32;
constexpr qreal kHoleRx = 15;
constexpr qreal kHoleRy = 8;
constexpr qreal kThickness = 12;

QPainterPath ringTop() {
    QPainterPath ring = ellipsePath(QPointF(0, 0), kRx, kRy);
    ring.addEllipse(QPointF(0, 0), kHoleRx, kHoleRy);
    return ring;
}

void paintDough(QPainter &p) {
    // The side of the ring, then its top.
    QPainterPath side = ellipsePath(QPointF(0, kThickness), kRx, kRy);
    QRadialGradient s(QPointF(0, kThickness), kRx);
    // The first stop is at 0.7, so the inner 70 percent of the radius stays one colour and only
    // the edge darkens.
    s.setColorAt(0.7, QColor(215, 140, 60));
    s.setColorAt(1.0, QColor(150, 80, 25));
    fillBody(p, side, s, QColor(110, 55, 15), 2);
    QRadialGradient t(QPointF(-12, -10), kRx * 1.2);
    t.setColorAt(0.0, QColor(250, 210, 140));
    t.setColorAt(1.0, QColor(215, 145, 65));
    fillBody(p, ringTop(), t, QColor(120, 65, 20), 2);
}

QPainterPath glazeShape() {
    // A wavy edge where the icing dripped.
    QPainterPath glaze;
    constexpr int steps = 72;
    for (int i = 0; i <= steps; ++i) {
        // The loop includes i = steps, so the last point lands back on the first. The wave keeps
        // the radius between 0.78 and 0.94 of the dough's, so the icing stays inside the dough
        // edge, and sin(7a) adds seven ripples.
        const qreal a = 2 * kPi * i / steps;
        const qreal wave =
            0.86 + 0.05 * std::sin(7 * a) + 0.03 * std::sin(3 * a);
        const QPointF pt(std::cos(a) * kRx * wave, std::sin(a) * kRy * wave);
        i ? glaze.lineTo(pt) : glaze.moveTo(pt);
    }
    glaze.closeSubpath();
    // The glaze is a default QPainterPath, which fills odd-even, so this ellipse cuts a 20 by 12
    // hole in it. That hole is wider than the dough's 15 by 8, which leaves a ring of bare dough
    // around the hole.
    glaze.addEllipse(QPointF(0, 0), kHoleRx + 5, kHoleRy + 4);
    return glaze;
}

void paintGlaze(QPainter &p) {
    const QPainterPath glaze = glazeShape();
    QRadialGradient g(QPointF(-14, -12), kRx * 1.2);
    g.setColorAt(0.0, QColor(255, 205, 230));
    g.setColorAt(0.5, QColor(255, 120, 180));
    g.setColorAt(1.0, QColor(215, 60, 130));
    fillBody(p, glaze, g, QColor(170, 40, 100), 2);
    glossSpot(p, QRectF(-38, -24, 30, 14), 220);
}

void paintSprinkles(QPainter &p, unsigned seed) {
    static const std::array<QColor, 5> colours{
        QColor(255, 255, 255), QColor(255, 220, 40), QColor(70, 170, 255),
        QColor(120, 220, 90), QColor(170, 90, 230)};
    const QPainterPath glaze = glazeShape();
    Dice dice(seed);
    p.save();
    // Stops at 26 sprinkles or gives up after 400 tries. Each try draws its position, turn and
    // colour before the check, so rejected tries still advance the dice, and a given seed always
    // produces the same layout.
    for (int placed = 0, tries = 0; placed < 26 && tries < 400; ++tries) {
        const QPointF at(dice.between(-kRx, kRx), dice.between(-kRy, kRy));
        const qreal turn = dice.between(0, 180);
        const QColor c = colours[std::size_t(dice.next() * colours.size())];
        // A spot is rejected if it lies outside the icing or within 1.6 times the hole's size. For
        // example, (20, 0) gives 20/15 ≈ 1.33 and is rejected, while (30, 0) gives 2 and is kept
        // if it is on the glaze.
        if (!glaze.contains(at) ||
            std::hypot(at.x() / kHoleRx, at.y() / kHoleRy) < 1.6)
            continue;
        ++placed;
        p.save();
        p.translate(at);
        p.rotate(turn);
        // Each sprinkle is a 6-unit line stroked twice: first with a darker 3.4-wide pen, then in
        // its own colour at 2.2 wide. This leaves a dark edge 0.6 wide on each side.
        p.setPen(
            QPen(mix(c, Qt::black, 0.3), 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-3, 0), QPointF(3, 0));
        p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-3, 0), QPointF(3, 0));
        p.restore();
    }
    p.restore();
}

} // namespace

void paintDonut(QPainter &painter, const QPointF &centre, qreal width,
                qreal angle, unsigned seed) {
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    // The scale is width over 100, so a width of 108 gives 1.08. Because it comes after the
    // translate and rotate, design units are scaled first and then turned and moved.
    painter.scale(width / (2 * kRx), width / (2 * kRx));
    paintDough(painter);
    paintGlaze(painter);
    paintSprinkles(painter, seed);
    painter.restore();
}

} // namespace paint
