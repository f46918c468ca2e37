// The clear glass bowl every bowl picture is built on.
#pragma once

#include <QPainter>
#include <QRectF>
#include <functional>

namespace paint {

// The bowl is designed in a square of this many units.
constexpr qreal kBowlDesignSize = 300;

// Paints the bowl filling the square `box`. `contents` paints what lies in
// the bowl, in the bowl's design units; it is drawn between the back and
// the front of the glass so that the front wall tints it.
void paintGlassBowl(QPainter &painter, const QRectF &box,
                    const std::function<void(QPainter &)> &contents);

} // namespace paint
