// The fruit of the game, each painted by its own routine.
#pragma once

#include "core/Catalogue.h"

#include <QPainter>
#include <QRectF>
#include <QSize>

namespace paint {

// The fruit of the game's catalogue, in its order.
enum class Fruit {
#define ZUMBEL_FRUIT_ENUM(id, ...) id,
    ZUMBEL_FRUIT_KINDS(ZUMBEL_FRUIT_ENUM)
#undef ZUMBEL_FRUIT_ENUM
};

constexpr int kFruitCount = 0
#define ZUMBEL_FRUIT_COUNT(id, ...) +1
    ZUMBEL_FRUIT_KINDS(ZUMBEL_FRUIT_COUNT)
#undef ZUMBEL_FRUIT_COUNT
    ;

// Pixel size of the fruit's own picture; its aspect ratio is the fruit's.
QSize fruitPictureSize(Fruit fruit);

// Paints `fruit` filling `box` (the box should have the fruit's aspect).
void paintFruit(QPainter &painter, Fruit fruit, const QRectF &box);

// The fruit's own picture on white.
QImage fruitPicture(Fruit fruit);

} // namespace paint
