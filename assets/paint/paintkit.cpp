/*
 * Supplies canvases, checked image writers and small drawing helpers for the picture painters.
 * Every save function goes through saveAndCheck, which writes the file and then decodes it again,
 * reports any mismatch on stderr through failed, and returns false. markAsCompanion rewrites an
 * existing companion file with a mark taken from the picture file's bytes. It first checks in
 * memory that the marked bytes still decode at the same size and that the mark reads back, and
 * only then overwrites the file. glossSpot and softGlow save and restore the painter around their
 * changes, but fitDesign leaves its transform in place for the caller.
 */
#include "paintkit.h"

#include "toolkit/PictureCompanion.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <cstdio>

namespace paint {

QImage whiteCanvas(QSize size) {
    // Format_RGB32 has no alpha channel, so this canvas is opaque.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage clearCanvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

namespace {

// Always returns false, so a caller can report and give up in one `return failed(...)`.
bool failed(const QString &path, const QString &why) {
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                 qPrintable(why));
    return false;
}

bool saveAndCheck(const QImage &image, const QString &path, const char *format,
                  int quality, bool keepsAlpha) {
    QImageWriter writer(path, format);
    // A quality of -1 lets the writer use the format's default, which the PNG and icon savers rely
    // on.
    writer.setQuality(quality);
    if (!writer.write(image))
        return failed(path, writer.errorString());
    // Decoding the written file with the same format catches a file that was written but cannot be
    // read back.
    QImageReader reader(path, format);
    const QImage back = reader.read();
    if (back.isNull())
        return failed(path, "it does not decode: " + reader.errorString());
    if (back.size() != image.size())
        return failed(path, "it decodes at the wrong size");
    // keepsAlpha is true only for PNG and icon files; a JPEG is never checked for transparency.
    if (keepsAlpha && !back.hasAlphaChannel())
        return failed(path, "it lost its transparency");
    return true;
}

} // namespace

bool saveJpeg(const QImage &image, const QString &path) {
    return saveAndCheck(image, path, "jpeg", kJpegQuality, false);
}

bool saveIcon(const QImage &image, const QString &path) {
    return saveAndCheck(image, path, "ico", -1, true);
}

bool markAsCompanion(const QString &picture, const QString &companion) {
    QFile pictureFile(picture);
    QFile companionFile(companion);
    // Both files must already exist and be readable, and the companion is read in full before
    // anything is written.
    if (!pictureFile.open(QIODevice::ReadOnly) ||
        !companionFile.open(QIODevice::ReadOnly))
        return failed(companion, "cannot read it or its picture");
    // The format comes from the companion's extension, for example "png" for "picture.png".
    const QByteArray format = QFileInfo(companion).suffix().toLatin1();
    const QByteArray mark = PictureCompanion::markOf(pictureFile.readAll());
    const QByteArray plain = companionFile.readAll();
    const QByteArray marked = PictureCompanion::withMark(plain, format, mark);
    // Closed here so that it can be reopened below for writing with Truncate.
    companionFile.close();
    // An empty result means the format cannot carry a mark, and the companion is left untouched.
    if (marked.isEmpty())
        return failed(companion, "it takes no mark");
    const QImage before = QImage::fromData(plain, format.constData());
    const QImage after = QImage::fromData(marked, format.constData());
    if (after.isNull() || after.size() != before.size())
        return failed(companion, "it does not decode once marked");
    if (PictureCompanion::markIn(marked, format) != mark)
        return failed(companion, "its mark does not read back");
    // Truncate drops any old tail when the marked bytes are shorter, and a short write counts as a
    // failure.
    if (!companionFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        companionFile.write(marked) != marked.size())
        return failed(companion, companionFile.errorString());
    return true;
}

bool savePng(const QImage &image, const QString &path) {
    return saveAndCheck(image, path, "png", -1, true);
}

void prepare(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

QColor mix(const QColor &a, const QColor &b, qreal t) {
    const auto lerp = [t](int x, int y) {
        // Each channel is interpolated, rounded and clamped. For example, red 200 mixed toward 100
        // at t = 0.7 gives 200 + (-100) × 0.7 = 130.
        return qBound(0, qRound(x + (y - x) * t), 255);
    };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()),
                  lerp(a.blue(), b.blue()), lerp(a.alpha(), b.alpha()));
}

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

QRadialGradient ballShade(const QRectF &box, const QColor &light,
                          const QColor &base, const QColor &dark) {
    // For a 100×100 box, the radius is 62, the centre is at (42, 40) and the focal point at (36,
    // 32), so the highlight sits up and left of the centre. Beyond the radius, the default pad
    // spread keeps `dark`.
    const qreal radius = 0.62 * qMax(box.width(), box.height());
    const QPointF focal(box.left() + 0.36 * box.width(),
                        box.top() + 0.32 * box.height());
    QRadialGradient g(QPointF(box.left() + 0.42 * box.width(),
                              box.top() + 0.40 * box.height()),
                      radius, focal);
    g.setColorAt(0.0, light);
    g.setColorAt(0.45, base);
    // The 0.85 stop is already 70 % of the way to `dark`, so the rim darkens before the last stop.
    g.setColorAt(0.85, mix(base, dark, 0.7));
    g.setColorAt(1.0, dark);
    return g;
}

void glossSpot(QPainter &painter, const QRectF &ellipse, int alpha) {
    // The gradient is a circle sized to the longer side. On a 40×20 ellipse, the short-axis edge
    // lies at 0.5 of the radius and still keeps about half the alpha.
    QRadialGradient g(ellipse.center(),
                      0.5 * qMax(ellipse.width(), ellipse.height()));
    g.setColorAt(0.0, QColor(255, 255, 255, alpha));
    g.setColorAt(0.55, QColor(255, 255, 255, alpha / 2));
    g.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(g);
    painter.drawEllipse(ellipse);
    painter.restore();
}

void softGlow(QPainter &painter, const QPainterPath &shape,
              const QPointF &centre, qreal radius, const QColor &colour) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, colour);
    g.setColorAt(1.0, withAlpha(colour, 0));
    painter.save();
    // IntersectClip combines with any clip the caller already set, and restore() brings that clip
    // back.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(g);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// There is no save/restore here, so callers must wrap it. The scale is non-uniform when the aspect
// ratios differ: a 200×100 design on a 400×100 target scales by (2, 1).
void fitDesign(QPainter &painter, const QSizeF &design, const QRectF &target) {
    painter.translate(target.topLeft());
    painter.scale(target.width() / design.width(),
                  target.height() / design.height());
}

QPainterPath ellipsePath(const QPointF &centre, qreal rx, qreal ry) {
    QPainterPath p;
    p.addEllipse(centre, rx, ry);
    return p;
}

} // namespace paint
