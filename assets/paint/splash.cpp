/*
 * Paints the splash menu's background in window coordinates, kSplashWidth by kSplashHeight, and
 * lets splashPicture scale it for sharper screens. splashPicture paints three layers, each over
 * the last: the sky, rays and button floor; then the bowl, fruit and bomb scene; then the
 * multicoloured title. Every helper that translates, rotates or clips saves and restores the
 * painter. This way, the next drawing starts again from the plain scaled coordinate system set up
 * in splashPicture.
 */
#include "splash.h"

#include "bomb.h"
#include "bowls.h"
#include "fruit.h"
#include "paintkit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <cmath>

namespace paint {

namespace {

constexpr qreal kPi = 3.14159265358979;
// Buttons cover everything below this line, so it stays calm there.
constexpr qreal kButtonTop = 172;

void paintBackground(QPainter &p) {
    // The sky covers only the strip above kButtonTop, and the floor below it is drawn afterwards.
    QLinearGradient sky(0, 0, 0, kButtonTop);
    sky.setColorAt(0.0, QColor(255, 236, 190));
    sky.setColorAt(1.0, QColor(255, 252, 240));
    p.fillRect(QRectF(0, 0, kSplashWidth, kButtonTop), sky);
    // Soft rays fanning out from behind the title.
    const QPointF hub(kSplashWidth / 2.0, 46);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    // There are sixteen rays at π/8 steps around the whole circle, each a wedge ±0.09 rad wide.
    // The length of 420 exceeds the hub's distance to any corner (about 298 px), so each ray ends
    // at the clip rather than inside the picture.
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * kPi / 8;
        QPainterPath ray;
        ray.moveTo(hub);
        ray.lineTo(hub + QPointF(std::cos(a - 0.09), std::sin(a - 0.09)) * 420);
        ray.lineTo(hub + QPointF(std::cos(a + 0.09), std::sin(a + 0.09)) * 420);
        ray.closeSubpath();
        p.save();
        p.setClipRect(QRectF(0, 0, kSplashWidth, kButtonTop));
        p.drawPath(ray);
        p.restore();
    }
    // A quiet, pale floor for the buttons, with a gentle wavy edge.
    QPainterPath floor;
    floor.moveTo(0, kButtonTop - 4);
    // The control points dip below and rise above kButtonTop, giving the edge its wave between y =
    // 168 and y = 170.
    floor.cubicTo(120, kButtonTop + 8, 280, kButtonTop - 14, kSplashWidth,
                  kButtonTop - 2);
    floor.lineTo(kSplashWidth, kSplashHeight);
    floor.lineTo(0, kSplashHeight);
    floor.closeSubpath();
    QLinearGradient g(0, kButtonTop, 0, kSplashHeight);
    g.setColorAt(0.0, QColor(250, 252, 255));
    g.setColorAt(1.0, QColor(236, 244, 252));
    p.setBrush(g);
    p.setPen(QPen(QColor(200, 215, 235), 1.5));
    p.drawPath(floor);
}

void placeFruit(QPainter &p, Fruit fruit, const QPointF &centre, qreal width,
                qreal angle) {
    const QSize size = fruitPictureSize(fruit);
    // Only the width is chosen, and the height keeps the fruit picture's aspect ratio. Painting in
    // a box centred on the origin after translate and rotate makes the fruit turn about its own
    // centre.
    const qreal height = width * size.height() / size.width();
    p.save();
    p.translate(centre);
    p.rotate(angle);
    paintFruit(p, fruit, QRectF(-width / 2, -height / 2, width, height));
    p.restore();
}

// Short streaks above a falling thing.
void motionLines(QPainter &p, const QPointF &top, qreal spread) {
    p.save();
    p.setPen(QPen(QColor(170, 150, 120, 150), 2, Qt::SolidLine, Qt::RoundCap));
    // Draws three streaks at -spread, 0 and +spread: the middle one is 14 px long and the outer
    // ones 9 px. All of them end at top.y.
    for (int i = -1; i <= 1; ++i) {
        const qreal x = top.x() + i * spread;
        const qreal len = (i == 0) ? 14 : 9;
        p.drawLine(QPointF(x, top.y() - len), QPointF(x, top.y()));
    }
    p.restore();
}

void paintScene(QPainter &p) {
    // The bowl is drawn first so that the fruit placed after it overlaps it.
    paintFullBowl(p, QRectF(141, 62, 115, 115));
    // Left group.
    placeFruit(p, Fruit::Banana, QPointF(58, 150), 78, -14);
    placeFruit(p, Fruit::Apple, QPointF(104, 136), 46, 8);
    placeFruit(p, Fruit::Strawberry, QPointF(26, 112), 32, -20);
    placeFruit(p, Fruit::Orange, QPointF(44, 84), 34, 0);
    // The streaks sit just above the orange at (44, 84), and those below sit above the plum,
    // marking them as falling.
    motionLines(p, QPointF(44, 64), 8);
    // Right group.
    placeFruit(p, Fruit::Grape, QPointF(296, 140), 40, 12);
    placeFruit(p, Fruit::Pomegranate, QPointF(344, 142), 48, -6);
    placeFruit(p, Fruit::Lemon, QPointF(374, 104), 40, 20);
    placeFruit(p, Fruit::Plum, QPointF(318, 98), 26, 0);
    motionLines(p, QPointF(318, 82), 6);
    p.save();
    // The bomb's 36×36 box is centred on the origin, so it turns by 12° about its centre at (364,
    // 58).
    p.translate(364, 58);
    p.rotate(12);
    paintBomb(p, QRectF(-18, -18, 36, 36));
    p.restore();
}

QFont titleFont() {
    QFont font;
    font.setFamilies({"URW Bookman", "DejaVu Serif", "DejaVu Sans"});
    font.setPixelSize(62);
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    return font;
}

void paintLetter(QPainter &p, const QString &letter, const QFont &font,
                 const QColor &colour) {
    QPainterPath glyph;
    // addText puts the baseline at y = 0, so box.top() is negative, and the caller translates to
    // the baseline first.
    glyph.addText(0, 0, font, letter);
    const QRectF box = glyph.boundingRect();
    // Drop shadow, thick dark outline, then the shaded fill.
    p.save();
    p.translate(2.5, 3);
    p.setPen(QPen(QColor(90, 50, 20, 90), 7, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(QColor(90, 50, 20, 90));
    p.drawPath(glyph);
    p.restore();
    // The 6 px dark stroke reaches 3 px outside the outline and the 2.5 px white one 1.25 px. The
    // fill then covers their inner halves, leaving a white ring inside a dark rim.
    p.setPen(QPen(mix(colour, Qt::black, 0.6), 6, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glyph);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(glyph);
    QLinearGradient g(0, box.top(), 0, box.bottom());
    g.setColorAt(0.0, mix(colour, Qt::white, 0.55));
    g.setColorAt(0.5, colour);
    g.setColorAt(1.0, mix(colour, Qt::black, 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(glyph);
    p.save();
    // The highlight ellipse spans from 0.55 of the glyph height above its top to 0.35 below it.
    // Clipped to the glyph, it brightens only the upper part.
    p.setClipPath(glyph);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QRectF(box.left() - 4, box.top() - box.height() * 0.55,
                         box.width() + 8, box.height() * 0.9));
    p.restore();
}

void paintTitle(QPainter &p) {
    const QString title = QStringLiteral("Zumbel");
    // The colours are taken by i % 6, so each of the six letters here gets its own.
    const QColor colours[] = {QColor(230, 40, 45),  QColor(255, 145, 0),
                              QColor(250, 205, 0),  QColor(90, 185, 40),
                              QColor(60, 110, 225), QColor(150, 55, 170)};
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    const qreal spacing = 3;
    qreal width = 0;
    for (const QChar c : title)
        width += metrics.horizontalAdvance(c) + spacing;
    qreal x = (kSplashWidth - width) / 2;
    const qreal baseline = 58;
    for (int i = 0; i < title.size(); ++i) {
        const QString letter = title.mid(i, 1);
        const qreal advance = metrics.horizontalAdvance(letter);
        p.save();
        // Even letters are raised 3 px and tilted -6°, odd ones lowered 4 px and tilted 7°.
        // Translating by half the advance before and after the rotation makes each letter turn
        // about its middle on the baseline.
        p.translate(x + advance / 2, baseline + ((i % 2) ? 4 : -3));
        p.rotate((i % 2) ? 7 : -6);
        p.translate(-advance / 2, 0);
        paintLetter(p, letter, font, colours[i % 6]);
        p.restore();
        x += advance + spacing;
    }
}

} // namespace

QImage splashPicture(int scale) {
    // The canvas grows by `scale` while the painter is scaled by the same factor, so all drawing
    // stays in window units. A scale of 2 gives a 794×536 picture.
    QImage image = whiteCanvas(QSize(kSplashWidth, kSplashHeight) * scale);
    QPainter painter(&image);
    prepare(painter);
    painter.scale(scale, scale);
    paintBackground(painter);
    paintScene(painter);
    paintTitle(painter);
    return image;
}

} // namespace paint
