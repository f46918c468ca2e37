// Small helpers shared by every painter of the picture generator.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

namespace paint {

constexpr int kJpegQuality = 92;

// A picture with a pure white background, ready to paint on.
QImage whiteCanvas(QSize size);

// A fully transparent picture (for the cursor icon).
QImage clearCanvas(QSize size);

// Writes `image` as a JPEG, then reads the file back to make sure it
// decodes at the same size; returns false and reports on stderr otherwise.
bool saveJpeg(const QImage &image, const QString &path);

// The same for an icon (keeps the alpha channel).
bool saveIcon(const QImage &image, const QString &path);

// Marks a file written as the sharp companion of a picture file (twice
// its size, for 2x screens) with the checksum of the picture file's bytes,
// so that the game takes it for that picture only; false and a report on
// stderr when it cannot.
bool markAsCompanion(const QString &picture, const QString &companion);

// The same for a PNG (keeps the alpha channel).
bool savePng(const QImage &image, const QString &path);

// A painter with antialiasing and smooth transforms switched on.
void prepare(QPainter &painter);

// Linear blend of two colours, t = 0 gives a, t = 1 gives b.
QColor mix(const QColor &a, const QColor &b, qreal t);

// The same colour with another alpha (0..255).
QColor withAlpha(QColor c, int alpha);

// Shading of a ball lit from the upper left: light at the focal point,
// `base` around the middle and `dark` at the rim.
QRadialGradient ballShade(const QRectF &box, const QColor &light,
                          const QColor &base, const QColor &dark);

// A soft white gloss spot filling `ellipse`, strongest in the middle.
void glossSpot(QPainter &painter, const QRectF &ellipse, int alpha);

// Fills `shape` with a glow of `colour` centred on `centre`, clipped to
// the shape (used for blushes, reflected light and shadows).
void softGlow(QPainter &painter, const QPainterPath &shape,
              const QPointF &centre, qreal radius, const QColor &colour);

// Maps a design drawn in a `design` sized box onto `target`.
void fitDesign(QPainter &painter, const QSizeF &design, const QRectF &target);

// Path of an ellipse centred on `centre`.
QPainterPath ellipsePath(const QPointF &centre, qreal rx, qreal ry);

} // namespace paint
