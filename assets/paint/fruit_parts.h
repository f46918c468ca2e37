// Pieces several fruit painters share: bodies, stems, leaves, drupelets,
// speckles. Every routine works in the caller's design coordinates.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace paint {

// Light, middle and dark tone of one fruit skin.
struct Tones {
    QColor light;
    QColor base;
    QColor dark;
};

// Fills `body` and draws its cartoon outline.
void fillBody(QPainter &painter, const QPainterPath &body, const QBrush &fill,
              const QColor &outline, qreal outlineWidth);

// A shaded ball-like body lit from the upper left, with outline.
void shadedBody(QPainter &painter, const QPainterPath &body, const Tones &t,
                qreal outlineWidth);

// A woody stem following `path`.
void paintStem(QPainter &painter, const QPainterPath &path, qreal width,
               const QColor &colour);

// A leaf from `base` to `tip`; `bend` bows it sideways (design units).
void paintLeaf(QPainter &painter, const QPointF &base, const QPointF &tip,
               qreal width, qreal bend);

// A berry made of small shiny balls packed inside `outline`.
void paintDrupelets(QPainter &painter, const QPainterPath &outline,
                    const Tones &t, qreal radius);

// Small dots scattered over `area`, clipped to `shape`; the same seed
// always gives the same dots.
void paintSpeckles(QPainter &painter, const QPainterPath &shape,
                   const QRectF &area, int count, qreal size,
                   const QColor &colour, unsigned seed);

// A pointed sepal (small leaf of a calyx) from `base` towards `tip`.
QPainterPath sepalPath(const QPointF &base, const QPointF &tip, qreal width);

// Deterministic pseudo random numbers, the same on every machine.
class Dice {
  public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    // A number in [0, 1).
    qreal next();
    // A number in [low, high).
    qreal between(qreal low, qreal high) { return low + (high - low) * next(); }

  private:
    unsigned state_;
};

} // namespace paint
