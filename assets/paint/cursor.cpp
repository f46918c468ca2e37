#include "cursor.h"

#include "paintkit.h"

#include <QLinearGradient>

namespace paint {

namespace {

// Drawn in pixels of the 32x32 icon. The bowl spans x 2..30 and y 6..26,
// so its middle sits on the hot spot (16, 16).
const QRectF kRim(2.5, 7, 27, 7);
constexpr qreal kBottom = 22.5;
const QColor kOutline(20, 55, 105);

QPainterPath bowlWall() {
    QPainterPath wall;
    const qreal y = kRim.center().y();
    wall.moveTo(kRim.left(), y);
    wall.cubicTo(kRim.left() + 1, y + 7, 9, kBottom, 16, kBottom);
    wall.cubicTo(23, kBottom, kRim.right() - 1, y + 7, kRim.right(), y);
    wall.arcTo(kRim, 0, -180);
    wall.closeSubpath();
    return wall;
}

void paintFoot(QPainter &p) {
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(QColor(150, 200, 235));
    p.drawRoundedRect(QRectF(10.5, 21, 11, 4), 1.5, 1.5);
}

void paintInside(QPainter &p) {
    QLinearGradient g(0, kRim.top(), 0, kRim.bottom());
    g.setColorAt(0.0, QColor(70, 120, 175));
    g.setColorAt(1.0, QColor(165, 210, 240));
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(g);
    p.drawEllipse(kRim);
}

void paintWall(QPainter &p) {
    QLinearGradient g(kRim.left(), 0, kRim.right(), 0);
    g.setColorAt(0.0, QColor(120, 180, 230));
    g.setColorAt(0.3, QColor(215, 240, 255));
    g.setColorAt(1.0, QColor(80, 140, 200));
    p.setPen(QPen(kOutline, 1.3));
    p.setBrush(g);
    p.drawPath(bowlWall());
    // A glint on the glass and a bright lip on the rim.
    p.setPen(
        QPen(QColor(255, 255, 255, 230), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(5.5, 9, 13, 12), 190 * 16, 50 * 16);
    p.setPen(QPen(QColor(235, 248, 255), 1.0));
    p.drawArc(kRim.adjusted(0.8, 0.8, -0.8, -0.8), 200 * 16, 140 * 16);
}

} // namespace

QImage cursorPicture(int scale) {
    QImage image = clearCanvas(QSize(kCursorSize, kCursorSize) * scale);
    QPainter painter(&image);
    prepare(painter);
    painter.scale(scale, scale);
    paintFoot(painter);
    paintInside(painter);
    paintWall(painter);
    return image;
}

} // namespace paint
