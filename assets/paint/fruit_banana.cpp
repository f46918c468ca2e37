// The banana: a curved, ridged yellow crescent.
#include "fruit_painters.h"

#include "fruit_parts.h"
#include "paintkit.h"

#include <QLinearGradient>

namespace paint {

namespace {

// The outline runs along the top edge to the blossom tip on the right, rounds the tip, then
// returns along a lower curve that bulges well below the top one. It closes at the stalk end.
QPainterPath bananaBody() {
    QPainterPath body;
    body.moveTo(70, 50);
    body.cubicTo(110, 150, 220, 150, 280, 40);
    body.cubicTo(286, 30, 300, 28, 306, 36);
    body.cubicTo(308, 46, 304, 60, 298, 70);
    body.cubicTo(252, 250, 58, 250, 38, 70);
    body.cubicTo(42, 58, 56, 48, 70, 50);
    return body;
}

// The ridge running along the banana, between its two faces.
QPainterPath ridgeLine() {
    QPainterPath ridge;
    ridge.moveTo(50, 62);
    ridge.cubicTo(92, 196, 232, 196, 302, 54);
    return ridge;
}

// The lower, shaded face below the ridge.
QPainterPath lowerFace() {
    // The face follows the ridge, then steps outside the banana and sweeps back below it.
    // paintBanana's clip to the body cuts away the overshoot.
    QPainterPath face = ridgeLine();
    face.lineTo(312, 80);
    face.cubicTo(252, 262, 52, 262, 30, 70);
    face.closeSubpath();
    return face;
}

// The stalk at the left end.
void paintStalk(QPainter &p) {
    QPainterPath stalk;
    stalk.moveTo(56, 66);
    stalk.quadTo(42, 40, 32, 16);
    p.setBrush(Qt::NoBrush);
    // One path is stroked three times: a 24-wide dark pen for the outline, an 18-wide pen for the
    // stalk itself, then a thin light streak shifted 4 units left and shifted back.
    p.setPen(QPen(QColor(90, 70, 20), 24, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(stalk);
    p.setPen(QPen(QColor(170, 170, 60), 18, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(stalk);
    p.setPen(QPen(QColor(215, 210, 110), 5, Qt::SolidLine, Qt::FlatCap));
    p.translate(-4, 0);
    p.drawPath(stalk);
    p.translate(4, 0);
    p.setPen(QPen(QColor(70, 50, 15), 3));
    p.setBrush(QColor(120, 95, 40));
    // The cut end sits at (32, 16), the last point of the stalk path.
    p.drawEllipse(QPointF(32, 16), 11, 5);
}

// The dark blossom end at the right.
void paintBlossomEnd(QPainter &p) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 45, 15));
    p.translate(302, 42);
    p.rotate(30);
    p.drawEllipse(QPointF(0, 0), 6, 9);
    p.restore();
}

} // namespace

void paintBanana(QPainter &p) {
    const QPainterPath body = bananaBody();
    QLinearGradient g(0, 60, 0, 210);
    g.setColorAt(0.0, QColor(255, 248, 160));
    g.setColorAt(0.45, QColor(255, 225, 50));
    g.setColorAt(1.0, QColor(225, 165, 10));
    // The stalk goes first so the body covers its base at (56, 66). The save/restore drops the pen
    // and brush that paintStalk leaves set.
    p.save();
    paintStalk(p);
    p.restore();
    p.save();
    fillBody(p, body, g, QColor(140, 95, 0), 5);
    // From here until the restore below, paint lands only inside the body.
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 140, 0, 90));
    p.drawPath(lowerFace());
    // Ridge line and a highlight along the upper face.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 140, 0, 140), 3));
    p.drawPath(ridgeLine());
    QPainterPath shine;
    shine.moveTo(92, 104);
    shine.cubicTo(130, 156, 214, 158, 262, 84);
    p.setPen(QPen(QColor(255, 255, 235, 210), 11, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shine);
    p.restore();
    paintSpeckles(p, body, QRectF(90, 150, 180, 50), 10, 2.6,
                  QColor(120, 80, 10, 150), 97);
    // Drawn last so the dark tip lies over the body's outline.
    paintBlossomEnd(p);
}

} // namespace paint
