// Apricot, peach and plum: soft round fruit with a crease.
#include "fruit_painters.h"

#include "fruit_parts.h"
#include "paintkit.h"

namespace paint {

namespace {

// A round body with a gentle dip at the top where the stem sits.
QPainterPath dippedBody(qreal top, qreal dip, qreal left, qreal right,
                        qreal bottom) {
    // With the apricot's arguments (30, 14, 14, 242, 246), mid is 128 and w is 228. The outline
    // starts in the dip at (128, 44), reaches the sides near y 127 and the bottom at (128, 246);
    // control points 2 units past the sides make the flanks bulge slightly.
    const qreal mid = (left + right) / 2;
    const qreal w = right - left;
    QPainterPath body;
    body.moveTo(mid, top + dip);
    body.cubicTo(mid - w * 0.14, top - dip * 0.2, left + w * 0.02, top + 6,
                 left, top + (bottom - top) * 0.45);
    body.cubicTo(left - 2, bottom - (bottom - top) * 0.18, mid - w * 0.3,
                 bottom, mid, bottom);
    body.cubicTo(mid + w * 0.3, bottom, right + 2,
                 bottom - (bottom - top) * 0.18, right,
                 top + (bottom - top) * 0.45);
    body.cubicTo(right - w * 0.02, top + 6, mid + w * 0.14, top - dip * 0.2,
                 mid, top + dip);
    return body;
}

// A dark stroke, then a thin white one shifted 5 units left, so the crease reads as a groove with
// a lit edge. Painting the white first would let the dark stroke cover most of it.
void paintCrease(QPainter &p, const QPainterPath &crease, const QColor &dark) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(dark, 150), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(crease);
    p.setPen(QPen(QColor(255, 255, 255, 90), 3, Qt::SolidLine, Qt::RoundCap));
    p.translate(-5, 0);
    p.drawPath(crease);
    p.restore();
}

} // namespace

void paintApricot(QPainter &p) {
    // The dip lands at y 44, so the crease at (130, 46) and the stem at (128, 46) both start in
    // it, and the small glow at (128, 44) shades it.
    const QPainterPath body = dippedBody(30, 14, 14, 242, 246);
    shadedBody(
        p, body,
        {QColor(255, 236, 150), QColor(255, 172, 45), QColor(200, 95, 10)}, 5);
    softGlow(p, body, QPointF(196, 96), 96, QColor(240, 90, 40, 170));
    paintSpeckles(p, body, QRectF(150, 60, 80, 80), 26, 2.0,
                  QColor(190, 60, 20, 140), 41);
    QPainterPath crease;
    crease.moveTo(130, 46);
    crease.cubicTo(176, 80, 186, 170, 150, 236);
    paintCrease(p, crease, QColor(200, 90, 20));
    softGlow(p, body, QPointF(128, 44), 24, QColor(150, 70, 10, 170));
    p.save();
    p.translate(80, 100);
    p.rotate(-35);
    glossSpot(p, QRectF(-26, -38, 52, 76), 210);
    p.restore();
    QPainterPath stem;
    stem.moveTo(128, 46);
    stem.quadTo(126, 30, 134, 20);
    paintStem(p, stem, 9, QColor(120, 85, 40));
}

void paintPeach(QPainter &p) {
    // Here the dip lands at y 58. The crease, the shadow glow and the stem start at y 60, 58 and
    // 62 so that they sit in it.
    const QPainterPath body = dippedBody(40, 18, 12, 244, 248);
    shadedBody(
        p, body,
        {QColor(255, 240, 170), QColor(255, 192, 90), QColor(215, 115, 40)}, 5);
    // Two red glows, a large one and a smaller, deeper one further down on the left, make the
    // blush.
    softGlow(p, body, QPointF(78, 150), 140, QColor(238, 62, 72, 215));
    softGlow(p, body, QPointF(56, 196), 80, QColor(200, 25, 60, 130));
    QPainterPath crease;
    crease.moveTo(126, 60);
    crease.cubicTo(96, 110, 96, 190, 118, 240);
    paintCrease(p, crease, QColor(170, 30, 40));
    softGlow(p, body, QPointF(128, 58), 26, QColor(140, 30, 20, 160));
    // A wide, soft sheen: peach skin is velvety, not glossy.
    glossSpot(p, QRectF(46, 80, 80, 90), 150);

    QPainterPath stem;
    stem.moveTo(128, 62);
    stem.quadTo(126, 44, 134, 30);
    paintStem(p, stem, 9, QColor(115, 80, 40));
    // Two leaves fan out from the stem: the larger one to the right and a narrower one to the
    // left, bent the opposite way.
    paintLeaf(p, QPointF(132, 42), QPointF(212, 22), 42, -8);
    paintLeaf(p, QPointF(126, 44), QPointF(64, 24), 30, 6);
}

void paintPlum(QPainter &p) {
    // Drawn freehand rather than with dippedBody, inside the plum's 240 x 256 box. The outline
    // starts at (120, 40), near where the crease, shadow glow and stem begin.
    QPainterPath body;
    body.moveTo(120, 40);
    body.cubicTo(190, 28, 234, 96, 232, 152);
    body.cubicTo(230, 214, 180, 250, 120, 250);
    body.cubicTo(60, 250, 8, 212, 8, 150);
    body.cubicTo(8, 90, 50, 34, 120, 40);
    shadedBody(p, body,
               {QColor(205, 130, 215), QColor(118, 38, 128), QColor(40, 8, 55)},
               5);
    // The dusty bloom on a plum's skin.
    softGlow(p, body, QPointF(90, 110), 110, QColor(210, 190, 235, 90));
    paintSpeckles(p, body, QRectF(20, 50, 200, 190), 90, 1.4,
                  QColor(230, 210, 240, 70), 53);
    QPainterPath crease;
    crease.moveTo(124, 46);
    crease.cubicTo(176, 76, 190, 170, 150, 240);
    paintCrease(p, crease, QColor(50, 5, 60));
    softGlow(p, body, QPointF(122, 44), 22, QColor(30, 0, 40, 170));
    p.save();
    p.translate(70, 104);
    p.rotate(-30);
    glossSpot(p, QRectF(-22, -36, 44, 72), 230);
    p.restore();
    QPainterPath stem;
    stem.moveTo(122, 48);
    stem.quadTo(118, 26, 134, 10);
    paintStem(p, stem, 9, QColor(110, 80, 45));
}

} // namespace paint
