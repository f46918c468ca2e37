// Lemon, lime and orange: citrus with a dimpled rind.
#include "fruit_painters.h"

#include "fruit_parts.h"
#include "paintkit.h"

namespace paint {

namespace {

// Tiny pits all over the rind, a dark and a light dot each.
void paintRind(QPainter &p, const QPainterPath &body, const Tones &t,
               unsigned seed) {
    const QRectF box = body.boundingRect();
    paintSpeckles(p, body, box, 420, 1.5, withAlpha(t.dark, 55), seed);
    p.save();
    p.translate(-1.2, -1.2);
    paintSpeckles(p, body, box, 420, 1.1, QColor(255, 255, 230, 60), seed);
    p.restore();
}

// A lemon: a plump oval drawn out into a rounded point at each end.
QPainterPath lemonBody() {
    QPainterPath body;
    body.moveTo(12, 120);
    body.cubicTo(14, 110, 26, 104, 40, 98);
    body.cubicTo(70, 26, 214, 20, 250, 88);
    body.cubicTo(262, 92, 274, 94, 280, 100);
    body.cubicTo(282, 110, 270, 118, 254, 130);
    body.cubicTo(220, 206, 74, 208, 40, 140);
    body.cubicTo(26, 136, 12, 130, 12, 120);
    return body;
}

// A lime: rounder, with just a small nub at the blossom end.
QPainterPath limeBody() {
    QPainterPath body;
    body.moveTo(18, 122);
    body.cubicTo(18, 50, 84, 18, 140, 18);
    body.cubicTo(200, 18, 240, 60, 248, 104);
    body.cubicTo(256, 106, 262, 110, 262, 118);
    body.cubicTo(262, 126, 256, 130, 248, 132);
    body.cubicTo(242, 190, 196, 226, 140, 226);
    body.cubicTo(76, 226, 18, 190, 18, 122);
    return body;
}

void citrusGloss(QPainter &p, const QPointF &at, qreal w, qreal h) {
    p.save();
    p.translate(at);
    p.rotate(-30);
    glossSpot(p, QRectF(-w / 2, -h / 2, w, h), 220);
    p.restore();
}

} // namespace

void paintLemon(QPainter &p) {
    const Tones t{QColor(255, 252, 190), QColor(255, 222, 40),
                  QColor(200, 150, 0)};
    p.save();
    p.translate(144, 112);
    p.rotate(-10);
    p.translate(-144, -112);
    const QPainterPath body = lemonBody();
    shadedBody(p, body, t, 5);
    paintRind(p, body, t, 61);
    citrusGloss(p, QPointF(100, 76), 70, 36);
    p.restore();
}

void paintLime(QPainter &p) {
    const Tones t{QColor(215, 250, 140), QColor(110, 190, 40),
                  QColor(35, 105, 15)};
    const QPainterPath body = limeBody();
    shadedBody(p, body, t, 5);
    paintRind(p, body, t, 67);
    citrusGloss(p, QPointF(88, 82), 64, 44);
    // The dry blossom end.
    p.setPen(QPen(QColor(60, 80, 20), 2));
    p.setBrush(QColor(150, 150, 70));
    p.drawEllipse(QPointF(258, 118), 3.5, 5);
}

void paintOrange(QPainter &p) {
    const Tones t{QColor(255, 220, 120), QColor(255, 148, 18),
                  QColor(200, 75, 0)};
    const QPainterPath body = ellipsePath(QPointF(128, 140), 114, 110);
    shadedBody(p, body, t, 5);
    paintRind(p, body, t, 71);
    citrusGloss(p, QPointF(82, 96), 64, 44);
    // The green star where the stem was.
    p.save();
    p.translate(128, 38);
    for (int i = 0; i < 5; ++i) {
        fillBody(p, sepalPath(QPointF(0, 0), QPointF(0, -13), 9),
                 QColor(90, 150, 40), QColor(40, 80, 20), 1.5);
        p.rotate(72);
    }
    p.setPen(QPen(QColor(50, 80, 20), 2));
    p.setBrush(QColor(120, 150, 60));
    p.drawEllipse(QPointF(0, 0), 6, 4);
    p.restore();
    paintLeaf(p, QPointF(134, 38), QPointF(212, 22), 38, -6);
}

} // namespace paint
