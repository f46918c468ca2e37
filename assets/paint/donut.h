// A pink glazed donut with sprinkles.
#pragma once

#include <QPainter>
#include <QPointF>

namespace paint {

// Paints a donut `width` wide centred on `centre`, turned by `angle`
// degrees; `seed` chooses where its sprinkles fall.
void paintDonut(QPainter &painter, const QPointF &centre, qreal width,
                qreal angle, unsigned seed);

} // namespace paint
