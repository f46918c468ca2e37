// Apple, pear and pomegranate.
#include "fruit_painters.h"

#include "fruit_parts.h"
#include "paintkit.h"

namespace paint {

namespace {

// Outline in the 256-square design box, mirrored about x 128. It starts at the top dip (128, 70),
// runs down the left lobe and closes through a small notch at (128, 238) between the two bottom
// bumps.
QPainterPath appleBody() {
    QPainterPath body;
    body.moveTo(128, 70);
    body.cubicTo(106, 42, 40, 36, 20, 102);
    body.cubicTo(6, 160, 44, 238, 94, 244);
    body.cubicTo(112, 248, 118, 238, 128, 238);
    body.cubicTo(138, 238, 144, 248, 162, 244);
    body.cubicTo(212, 238, 250, 160, 236, 102);
    body.cubicTo(216, 36, 150, 42, 128, 70);
    return body;
}

} // namespace

void paintApple(QPainter &p) {
    const QPainterPath body = appleBody();
    shadedBody(p, body,
               {QColor(255, 120, 105), QColor(222, 28, 38), QColor(120, 0, 18)},
               5);
    // Faint yellow streaks give the skin some life.
    paintSpeckles(p, body, QRectF(30, 90, 200, 140), 40, 2.2,
                  QColor(255, 210, 160, 90), 11);
    // Darkens round the top dip where the outline starts, before the gloss and stem are laid over
    // it.
    softGlow(p, body, QPointF(128, 70), 38, QColor(90, 0, 10, 170));
    p.save();
    p.translate(74, 112);
    p.rotate(-35);
    glossSpot(p, QRectF(-26, -40, 52, 80), 235);
    p.restore();
    glossSpot(p, QRectF(160, 96, 30, 20), 120);

    // Stem and leaf are painted last so they lie over the body. The stem starts at y 78, just
    // below the dip at 70, so no gap shows at its base.
    QPainterPath stem;
    stem.moveTo(128, 78);
    stem.quadTo(124, 44, 138, 14);
    paintStem(p, stem, 10, QColor(125, 80, 40));
    paintLeaf(p, QPointF(136, 44), QPointF(214, 26), 42, -6);
}

void paintPear(QPainter &p) {
    // Symmetric about x 104, the middle of the pear's 208-wide box: a narrow neck from y 54 widens
    // to a round bottom at y 284.
    QPainterPath body;
    body.moveTo(104, 54);
    body.cubicTo(128, 52, 138, 82, 142, 110);
    body.cubicTo(148, 142, 202, 160, 202, 214);
    body.cubicTo(202, 264, 158, 284, 104, 284);
    body.cubicTo(50, 284, 6, 264, 6, 214);
    body.cubicTo(6, 160, 60, 142, 66, 110);
    body.cubicTo(70, 82, 80, 56, 104, 54);
    shadedBody(
        p, body,
        {QColor(245, 250, 160), QColor(190, 215, 55), QColor(95, 125, 15)}, 5);
    softGlow(p, body, QPointF(160, 236), 70, QColor(240, 140, 50, 120));
    paintSpeckles(p, body, QRectF(10, 60, 190, 220), 70, 1.6,
                  QColor(120, 100, 30, 120), 23);
    softGlow(p, body, QPointF(104, 58), 22, QColor(80, 90, 10, 150));
    p.save();
    p.translate(62, 200);
    p.rotate(-20);
    glossSpot(p, QRectF(-22, -40, 44, 80), 220);
    p.restore();
    glossSpot(p, QRectF(84, 86, 22, 30), 160);

    QPainterPath stem;
    stem.moveTo(104, 60);
    stem.quadTo(102, 30, 120, 8);
    paintStem(p, stem, 9, QColor(120, 80, 40));
    paintLeaf(p, QPointF(110, 34), QPointF(184, 22), 36, -4);
}

namespace {

// Zigzag of the crown's points, closed back along y 70, which lies below the body's top at y 58.
QPainterPath pomegranateCrown() {
    QPainterPath crown;
    crown.moveTo(104, 70);
    crown.lineTo(100, 40);
    crown.lineTo(88, 18);
    crown.lineTo(110, 32);
    crown.lineTo(118, 10);
    crown.lineTo(128, 30);
    crown.lineTo(138, 10);
    crown.lineTo(146, 32);
    crown.lineTo(168, 18);
    crown.lineTo(156, 40);
    crown.lineTo(152, 70);
    crown.closeSubpath();
    return crown;
}

} // namespace

void paintPomegranate(QPainter &p) {
    const Tones skin{QColor(255, 120, 110), QColor(196, 18, 42),
                     QColor(95, 0, 22)};
    const QPainterPath crown = pomegranateCrown();
    // Runs across x 100 to 156, lightest at 40 % and dark at both ends.
    QLinearGradient cg(100, 0, 156, 0);
    cg.setColorAt(0.0, QColor(120, 10, 25));
    cg.setColorAt(0.4, QColor(210, 60, 60));
    cg.setColorAt(1.0, QColor(110, 5, 20));
    fillBody(p, crown, cg, QColor(70, 0, 15), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 0, 15));
    p.drawEllipse(QPointF(128, 38), 18, 6);

    // The body is painted after the crown, so it covers the crown's base and only the points stand
    // above it.
    QPainterPath body;
    body.moveTo(128, 58);
    body.cubicTo(200, 52, 248, 100, 246, 156);
    body.cubicTo(244, 214, 196, 248, 128, 248);
    body.cubicTo(60, 248, 12, 214, 10, 156);
    body.cubicTo(8, 100, 56, 52, 128, 58);
    shadedBody(p, body, skin, 5);
    softGlow(p, body, QPointF(200, 110), 60, QColor(255, 190, 120, 90));
    paintSpeckles(p, body, QRectF(20, 70, 220, 170), 50, 2.0,
                  QColor(255, 200, 170, 80), 37);
    softGlow(p, body, QPointF(128, 64), 30, QColor(80, 0, 15, 160));
    p.save();
    p.translate(72, 118);
    p.rotate(-40);
    glossSpot(p, QRectF(-24, -42, 48, 84), 235);
    p.restore();
    glossSpot(p, QRectF(150, 90, 28, 18), 130);
}

} // namespace paint
