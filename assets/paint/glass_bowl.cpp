#include "glass_bowl.h"

#include "paintkit.h"

#include <QLinearGradient>

namespace paint {

namespace {

const QPointF kRimCentre(150, 150);
constexpr qreal kRimRx = 136;
constexpr qreal kRimRy = 30;
constexpr qreal kBottom = 266;
const QColor kGlassEdge(95, 140, 180);
const QColor kGlassTint(185, 222, 245);

QRectF rimRect() {
    return QRectF(kRimCentre.x() - kRimRx, kRimCentre.y() - kRimRy, 2 * kRimRx,
                  2 * kRimRy);
}

// The bowl's wall below the rim, from the left end of the rim round to
// the right end.
void addWall(QPainterPath &path) {
    const qreal left = kRimCentre.x() - kRimRx;
    const qreal right = kRimCentre.x() + kRimRx;
    const qreal y = kRimCentre.y();
    path.cubicTo(left + 2, y + 76, kRimCentre.x() - 84, kBottom, kRimCentre.x(),
                 kBottom);
    path.cubicTo(kRimCentre.x() + 84, kBottom, right - 2, y + 76, right, y);
}

// Everything the bowl covers: the rim's opening and the wall.
QPainterPath silhouette() {
    QPainterPath p;
    p.moveTo(kRimCentre.x() - kRimRx, kRimCentre.y());
    addWall(p);
    p.arcTo(rimRect(), 0, 180);
    p.closeSubpath();
    return p;
}

// The front wall: between the near half of the rim and the bottom.
QPainterPath frontWall() {
    QPainterPath p;
    p.moveTo(kRimCentre.x() - kRimRx, kRimCentre.y());
    addWall(p);
    p.arcTo(rimRect(), 0, -180);
    p.closeSubpath();
    return p;
}

void paintFoot(QPainter &p) {
    QPainterPath foot;
    foot.moveTo(112, kBottom - 8);
    foot.lineTo(96, kBottom + 14);
    foot.arcTo(QRectF(96, kBottom + 4, 108, 20), 180, 180);
    foot.lineTo(188, kBottom - 8);
    foot.closeSubpath();
    QLinearGradient g(96, 0, 204, 0);
    g.setColorAt(0.0, QColor(150, 195, 225));
    g.setColorAt(0.3, QColor(240, 250, 255));
    g.setColorAt(0.7, QColor(200, 230, 248));
    g.setColorAt(1.0, QColor(140, 185, 220));
    p.setPen(QPen(kGlassEdge, 2.5));
    p.setBrush(g);
    p.drawPath(foot);
}

void paintBack(QPainter &p) {
    // Inside of the far wall, seen through the opening.
    QLinearGradient g(0, kRimCentre.y() - kRimRy, 0, kBottom);
    g.setColorAt(0.0, withAlpha(kGlassTint, 150));
    g.setColorAt(0.3, withAlpha(kGlassTint, 60));
    g.setColorAt(1.0, withAlpha(kGlassTint, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(silhouette());
    // The thick glass floor of the bowl.
    p.setBrush(withAlpha(kGlassTint, 120));
    p.setPen(QPen(withAlpha(kGlassEdge, 110), 2));
    p.drawEllipse(QPointF(kRimCentre.x(), kBottom - 20), 66, 12);
    // Far half of the rim.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGlassEdge, 8));
    p.drawArc(rimRect(), 0, 180 * 16);
    p.setPen(QPen(QColor(235, 247, 255), 4));
    p.drawArc(rimRect(), 0, 180 * 16);
}

void paintFront(QPainter &p) {
    const QPainterPath wall = frontWall();
    // Glass looks thicker towards the edges, where we see it edge on.
    QLinearGradient g(kRimCentre.x() - kRimRx, 0, kRimCentre.x() + kRimRx, 0);
    g.setColorAt(0.0, withAlpha(kGlassTint, 190));
    g.setColorAt(0.18, withAlpha(kGlassTint, 60));
    g.setColorAt(0.5, withAlpha(kGlassTint, 30));
    g.setColorAt(0.82, withAlpha(kGlassTint, 70));
    g.setColorAt(1.0, withAlpha(kGlassTint, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(wall);
    softGlow(p, wall, QPointF(kRimCentre.x(), kBottom), 90,
             QColor(150, 200, 235, 110));

    // Bright streaks of reflected light.
    p.save();
    p.setClipPath(wall);
    p.setBrush(Qt::NoBrush);
    QPainterPath streak;
    streak.moveTo(40, kRimCentre.y() + 34);
    streak.cubicTo(44, kRimCentre.y() + 80, 70, kRimCentre.y() + 100, 96,
                   kRimCentre.y() + 110);
    p.setPen(QPen(QColor(255, 255, 255, 230), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(streak);
    QPainterPath thin;
    thin.moveTo(262, kRimCentre.y() + 36);
    thin.cubicTo(258, kRimCentre.y() + 66, 244, kRimCentre.y() + 84, 228,
                 kRimCentre.y() + 96);
    p.setPen(QPen(QColor(255, 255, 255, 200), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(thin);
    p.restore();
}

void paintRimAndEdge(QPainter &p) {
    p.setBrush(Qt::NoBrush);
    // Outline of the wall.
    QPainterPath edge;
    edge.moveTo(kRimCentre.x() - kRimRx, kRimCentre.y());
    addWall(edge);
    p.setPen(QPen(kGlassEdge, 3.5));
    p.drawPath(edge);
    // Near half of the rim: a rounded lip catching the light.
    p.setPen(QPen(kGlassEdge, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(rimRect(), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(228, 244, 255), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(rimRect(), 180 * 16, 180 * 16);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(rimRect().adjusted(0, -1.5, 0, -1.5), 200 * 16, 60 * 16);
}

} // namespace

void paintGlassBowl(QPainter &painter, const QRectF &box,
                    const std::function<void(QPainter &)> &contents) {
    painter.save();
    fitDesign(painter, QSizeF(kBowlDesignSize, kBowlDesignSize), box);
    paintFoot(painter);
    paintBack(painter);
    if (contents) {
        painter.save();
        QPainterPath above;
        above.addRect(0, 0, kBowlDesignSize, kRimCentre.y());
        painter.setClipPath(silhouette().united(above), Qt::IntersectClip);
        contents(painter);
        painter.restore();
    }
    paintFront(painter);
    paintRimAndEdge(painter);
    painter.restore();
}

} // namespace paint
