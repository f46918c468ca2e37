/*
 * Paints the bomb from fixed coordinates in a 256-unit square. paintBomb hands that design size
 * and the target box to fitDesign, then paints the body, the neck, the fuse and the spark in that
 * order, each over the one before. The neck's position is worked out from the body's centre and
 * radius. The fuse runs from near the neck's opening to (222, 36), where the spark is drawn.
 * bombPicture wraps paintBomb to produce a standalone picture on a white canvas.
 */
#include "bomb.h"

#include "fruit_parts.h"
#include "paintkit.h"

#include <QLinearGradient>
#include <cmath>

namespace paint {

namespace {

constexpr qreal kPi = 3.14159265358979;
const QPointF kBodyCentre(110, 154);
constexpr qreal kBodyRadius = 94;
// paintNeck uses this twice: converted to radians, it places the neck on the body's outline; as
// degrees, it turns the neck so it stands out along that radius.
constexpr qreal kNeckAngle = 40; // degrees right of straight up

// One path is stroked three times: an 11-wide dark pen for the outline, a 6-wide lighter pen for
// the cord, then the dashed bands.
void paintFuse(QPainter &p) {
    QPainterPath fuse;
    fuse.moveTo(178, 72);
    fuse.cubicTo(190, 50, 174, 36, 196, 28);
    fuse.cubicTo(212, 22, 218, 30, 222, 36);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 45, 20), 11, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);
    p.setPen(QPen(QColor(215, 175, 110), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);
    // Dark bands make it look like twisted cord.
    QPen bands(QColor(130, 90, 45), 6, Qt::CustomDashLine, Qt::FlatCap);
    // Qt measures dash patterns in pen widths, so with this 6-wide pen each dark band is 3 units
    // long with a 6-unit gap after it. The flat cap keeps the bands that short.
    bands.setDashPattern({0.5, 1.0});
    p.setPen(bands);
    p.drawPath(fuse);
}

void paintNeck(QPainter &p) {
    p.save();
    // Worked: a is about 0.698 rad and the offset is 88 units, so the neck sits near (110 + 56.6,
    // 154 − 67.4) = (166.6, 86.6). That is 6 units inside the outline, so the neck's base overlaps
    // the body.
    const qreal a = kNeckAngle * kPi / 180;
    p.translate(kBodyCentre +
                QPointF(std::sin(a), -std::cos(a)) * (kBodyRadius - 6));
    p.rotate(kNeckAngle);
    // The rectangle reaches 22 up and 8 down from its anchor. After the turn, its top edge, where
    // the dark opening ellipse goes, lands near (180.7, 69.7), next to the fuse's start at (178,
    // 72).
    const QRectF neck(-25, -22, 50, 30);
    QLinearGradient g(neck.left(), 0, neck.right(), 0);
    g.setColorAt(0.0, QColor(40, 60, 110));
    g.setColorAt(0.35, QColor(150, 180, 230));
    g.setColorAt(1.0, QColor(20, 30, 70));
    p.setPen(QPen(QColor(5, 15, 50), 5));
    p.setBrush(g);
    p.drawRoundedRect(neck, 6, 6);
    p.setBrush(QColor(25, 35, 80));
    p.drawEllipse(QPointF(0, neck.top()), 25, 7);
    p.restore();
}

void paintBombBody(QPainter &p) {
    const QPainterPath body =
        ellipsePath(kBodyCentre, kBodyRadius, kBodyRadius);
    shadedBody(p, body,
               {QColor(150, 200, 255), QColor(40, 105, 225), QColor(8, 22, 90)},
               6);
    p.save();
    // The main gloss is tilted 45° and centred at (66, 112), up and to the left of the body's
    // centre.
    p.translate(kBodyCentre + QPointF(-44, -42));
    p.rotate(-45);
    glossSpot(p, QRectF(-22, -42, 44, 84), 245);
    p.restore();
    glossSpot(p, QRectF(kBodyCentre.x() - 14, kBodyCentre.y() - 78, 18, 12),
              200);
    // A thin rim of light along the lower right edge.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 190, 255, 170), 6, Qt::SolidLine, Qt::RoundCap));
    const QRectF rim(kBodyCentre.x() - kBodyRadius + 12,
                     kBodyCentre.y() - kBodyRadius + 12, 2 * kBodyRadius - 24,
                     2 * kBodyRadius - 24);
    // Angles are in sixteenths of a degree. The arc starts 80° clockwise from three o'clock and
    // runs 55° back to −25°, which places it along the lower right, 12 units inside the body's
    // edge.
    p.drawArc(rim, -80 * 16, 55 * 16);
    p.restore();
}

void paintSpark(QPainter &p, const QPointF &at) {
    QRadialGradient glow(at, 34);
    glow.setColorAt(0.0, QColor(255, 240, 120, 200));
    glow.setColorAt(1.0, QColor(255, 200, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at, 34, 34);
    QPainterPath star;
    constexpr int points = 12;
    // There are 24 corners, 15° apart and offset by 0.2 rad. Odd corners are the 10-unit valleys.
    // Even corners alternate between 31 and 22, so i = 0, 2 and 4 give 31, 22 and 31, and the
    // twelve rays come out long and short in turn.
    for (int i = 0; i < 2 * points; ++i) {
        const qreal a = i * kPi / points + 0.2;
        const qreal r = (i % 2) ? 10 : ((i / 2) % 2 ? 22 : 31);
        const QPointF pt = at + QPointF(std::cos(a), std::sin(a)) * r;
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    QRadialGradient fire(at, 28);
    fire.setColorAt(0.0, Qt::white);
    fire.setColorAt(0.3, QColor(255, 245, 120));
    fire.setColorAt(0.7, QColor(255, 160, 20));
    fire.setColorAt(1.0, QColor(240, 70, 0));
    fillBody(p, star, fire, QColor(220, 80, 0), 2);
    // The white dot is drawn last so it lies on top of the star.
    p.setBrush(Qt::white);
    p.drawEllipse(at, 6, 6);
}

} // namespace

void paintBomb(QPainter &painter, const QRectF &box) {
    painter.save();
    // After this call the part painters use only fixed design coordinates. The save/restore pair
    // keeps this setup from reaching the caller's painter.
    fitDesign(painter, QSizeF(kBombPictureSize, kBombPictureSize), box);
    paintBombBody(painter);
    paintNeck(painter);
    paintFuse(painter);
    paintSpark(painter, QPointF(222, 36));
    painter.restore();
}

QImage bombPicture() {
    QImage image = whiteCanvas(QSize(kBombPictureSize, kBombPictureSize));
    QPainter painter(&image);
    prepare(painter);
    paintBomb(painter, QRectF(0, 0, kBombPictureSize, kBombPictureSize));
    return image;
}

} // namespace paint
