// Blackberry, blueberry, grape, raspberry and strawberry.
#include "fruit_painters.h"

#include "fruit_parts.h"
#include "paintkit.h"

#include <QLineF>
#include <cmath>

namespace paint {

namespace {

constexpr qreal kPi = 3.14159265358979;

// A ring of green sepals seen from the side, spread around `centre`.
void paintCalyx(QPainter &p, const QPointF &centre, qreal reach, int count,
                qreal spread) {
    const QColor fill(80, 160, 45);
    const QColor edge(25, 80, 20);
    for (int i = 0; i < count; ++i) {
        // Sepals fan across `spread` radians centred on straight up. For the blackberry (count 5,
        // spread 1.4π), the angles are −1.2π, −0.85π, −0.5π, −0.15π and 0.2π.
        const qreal a = -kPi / 2 + spread * (i / qreal(count - 1) - 0.5);
        // Tips lie on a flattened ellipse pushed down by 0.35 of the reach, so the side sepals
        // droop. With reach 46, the middle tip is only 4.6 above the centre, while the 0.2π tip
        // lands about 44.7 right and 28.3 down.
        const QPointF tip =
            centre + QPointF(std::cos(a) * reach * 1.2,
                             std::sin(a) * reach * 0.45 + reach * 0.35);
        fillBody(p, sepalPath(centre, tip, reach * 0.32), fill, edge, 2.5);
    }
}

} // namespace

void paintBlackberry(QPainter &p) {
    QPainterPath stem;
    stem.moveTo(112, 50);
    stem.quadTo(110, 24, 124, 8);
    paintStem(p, stem, 8, QColor(100, 130, 50));
    // The calyx is painted before the drupelets, so the fruit's top edge at y 46 covers its
    // middle. The raspberry does it the other way round, painting calyx and stem over the fruit.
    paintCalyx(p, QPointF(112, 50), 46, 5, kPi * 1.4);
    QPainterPath body;
    body.moveTo(112, 46);
    body.cubicTo(178, 46, 206, 108, 202, 156);
    body.cubicTo(198, 208, 158, 240, 112, 240);
    body.cubicTo(66, 240, 26, 208, 22, 156);
    body.cubicTo(18, 108, 46, 46, 112, 46);
    paintDrupelets(
        p, body, {QColor(140, 90, 170), QColor(62, 20, 78), QColor(16, 4, 24)},
        17);
}

void paintRaspberry(QPainter &p) {
    QPainterPath body;
    body.moveTo(120, 44);
    body.cubicTo(198, 40, 226, 86, 220, 132);
    body.cubicTo(214, 190, 166, 244, 120, 244);
    body.cubicTo(74, 244, 26, 190, 20, 132);
    body.cubicTo(14, 86, 42, 40, 120, 44);
    paintDrupelets(
        p, body,
        {QColor(255, 175, 195), QColor(236, 52, 98), QColor(140, 0, 42)}, 21);
    paintCalyx(p, QPointF(120, 40), 44, 5, kPi * 1.3);
    QPainterPath stem;
    stem.moveTo(120, 40);
    stem.quadTo(118, 20, 130, 6);
    paintStem(p, stem, 7, QColor(100, 140, 50));
}

void paintBlueberry(QPainter &p) {
    const QPainterPath body = ellipsePath(QPointF(128, 140), 116, 106);
    shadedBody(p, body,
               {QColor(160, 180, 240), QColor(66, 84, 185), QColor(20, 24, 85)},
               5);
    softGlow(p, body, QPointF(96, 120), 120, QColor(200, 210, 245, 90));
    paintSpeckles(p, body, QRectF(14, 34, 230, 212), 160, 1.6,
                  QColor(220, 225, 250, 60), 83);
    glossSpot(p, QRectF(44, 86, 62, 42), 190);

    // The crown: a dark star shaped dip ringed by five points.
    p.save();
    p.translate(128, 66);
    // Squashing y to 0.45 lays the star flat on the berry as seen at a slant. The crown sits at y
    // 66, below the body's top edge at y 34.
    p.scale(1.0, 0.45);
    QPainterPath crown;
    // Ten corners 36° apart, starting straight up, alternate between 38 and 18 out, which gives
    // five points.
    for (int i = 0; i < 10; ++i) {
        const qreal a = -kPi / 2 + i * kPi / 5;
        const qreal r = (i % 2) ? 18 : 38;
        const QPointF pt(std::cos(a) * r, std::sin(a) * r);
        if (i == 0)
            crown.moveTo(pt);
        else
            crown.lineTo(pt);
    }
    crown.closeSubpath();
    QRadialGradient g(QPointF(0, 0), 38);
    g.setColorAt(0.0, QColor(15, 10, 40));
    g.setColorAt(0.6, QColor(40, 40, 110));
    g.setColorAt(1.0, QColor(90, 100, 190));
    fillBody(p, crown, g, QColor(20, 20, 60), 4);
    p.restore();
}

namespace {

void paintOneGrape(QPainter &p, const QPointF &c, qreal rx, qreal ry) {
    const QPainterPath body = ellipsePath(c, rx, ry);
    shadedBody(
        p, body,
        {QColor(240, 255, 190), QColor(150, 205, 60), QColor(60, 120, 20)},
        3.5);
    // The glow sits low right and the gloss high left, so light and highlight fall on opposite
    // sides of each grape.
    softGlow(p, body, c + QPointF(rx * 0.35, ry * 0.45), rx * 0.7,
             QColor(240, 255, 150, 150));
    glossSpot(p,
              QRectF(c.x() - rx * 0.62, c.y() - ry * 0.66, rx * 0.6, ry * 0.45),
              240);
}

} // namespace

void paintGrape(QPainter &p) {
    QPainterPath stem;
    stem.moveTo(112, 72);
    stem.cubicTo(112, 44, 102, 32, 110, 16);
    // The stem starts at (112, 72). The top row of grapes, painted afterwards with its top edge at
    // y 60, covers the stem's base.
    paintStem(p, stem, 8, QColor(120, 90, 45));
    paintLeaf(p, QPointF(114, 36), QPointF(196, 24), 38, -4);
    // Rows from the top of the bunch down: count, first centre x, y.
    struct Row {
        int count;
        qreal x;
        qreal y;
    };
    constexpr Row rows[] = {{4, 38, 84},  {4, 50, 122}, {3, 64, 158},
                            {3, 70, 192}, {2, 90, 224}, {1, 112, 252}};
    // Grapes are 54 wide and 48 apart, so neighbours overlap by 6. Rows below y 190 also shift 6
    // left, so row {3, 70, 192} has centres at 64, 112 and 160. Rows are painted top down, so
    // lower grapes cover upper ones.
    constexpr qreal step = 48;
    for (const Row &row : rows)
        for (int i = 0; i < row.count; ++i)
            paintOneGrape(
                p, QPointF(row.x + i * step + (row.y > 190 ? -6 : 0), row.y),
                27, 24);
}

namespace {

QPainterPath strawberryBody() {
    QPainterPath body;
    body.moveTo(112, 50);
    body.cubicTo(164, 36, 216, 56, 214, 112);
    body.cubicTo(212, 170, 150, 240, 112, 250);
    body.cubicTo(74, 240, 12, 170, 10, 112);
    body.cubicTo(8, 56, 60, 36, 112, 50);
    return body;
}

void paintSeed(QPainter &p, const QPointF &at, qreal angle) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(130, 0, 20, 170));
    // A dark pit, then a smaller yellow seed set up and to the left inside it.
    p.drawEllipse(QPointF(0, 0), 4.5, 6.5);
    p.setBrush(QColor(255, 230, 110));
    p.drawEllipse(QPointF(-0.6, -0.8), 2.4, 4.0);
    p.restore();
}

void paintSeeds(QPainter &p, const QPainterPath &body) {
    for (int row = 0; row < 9; ++row) {
        // Nine rows from y 74 to y 234, with every other row shifted 12, give a staggered grid
        // with seeds 24 apart.
        const qreal y = 74 + row * 20;
        const qreal shift = (row % 2) ? 12 : 0;
        for (qreal x = 18 + shift; x < 210; x += 24) {
            const QPointF at(x, y);
            // A seed is kept only if its own point, a point 9 below it and points 7 to either side
            // all lie inside the body, so no seed crosses the outline.
            if (!body.contains(at) || !body.contains(at + QPointF(0, 9)) ||
                !body.contains(at + QPointF(7, 0)) ||
                !body.contains(at - QPointF(7, 0)))
                continue;
            // Seeds tilt away from the middle line x = 112; at x = 40 the turn is −21.6°.
            paintSeed(p, at, (x - 112) * 0.3);
        }
    }
}

} // namespace

void paintStrawberry(QPainter &p) {
    const QPainterPath body = strawberryBody();
    shadedBody(p, body,
               {QColor(255, 130, 120), QColor(232, 30, 40), QColor(125, 0, 15)},
               5);
    paintSeeds(p, body);
    p.save();
    p.translate(60, 110);
    p.rotate(-30);
    glossSpot(p, QRectF(-20, -34, 40, 68), 200);
    p.restore();

    const QPointF top(112, 50);
    const qreal angles[] = {200, 235, 270, 305, 340, 160, 20};
    for (qreal deg : angles) {
        const qreal a = deg * kPi / 180;
        // Worked: at 270° the tip is (112, 46), a short sepal standing up. At 20° it is about
        // (185.3, 86.3), reaching out and down.
        const QPointF tip =
            top + QPointF(std::cos(a) * 78, std::sin(a) * 30 + 26);
        fillBody(p, sepalPath(top, tip, 30), QColor(75, 165, 45),
                 QColor(20, 80, 20), 3);
    }
    // The stem is painted last, over the sepals' shared base at (112, 50).
    QPainterPath stem;
    stem.moveTo(112, 50);
    stem.quadTo(110, 26, 124, 8);
    paintStem(p, stem, 10, QColor(90, 150, 50));
}

} // namespace paint
