// The fifteen fruit of the game, each painted by its own routine.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

namespace paint {

enum class Fruit {
    Apple,
    Apricot,
    Banana,
    Blackberry,
    Blueberry,
    Grape,
    Lemon,
    Lime,
    Orange,
    Peach,
    Pear,
    Plum,
    Pomegranate,
    Raspberry,
    Strawberry,
};

constexpr int kFruitCount = 15;

// The fruit's name, as the kind of that name in the game's catalogue, e.g. "Apple".
QString fruitName(Fruit fruit);

// Pixel size of the fruit's own picture; its aspect ratio is the fruit's.
QSize fruitPictureSize(Fruit fruit);

// Paints `fruit` filling `box` (the box should have the fruit's aspect).
void paintFruit(QPainter &painter, Fruit fruit, const QRectF &box);

// The fruit's own picture on white.
QImage fruitPicture(Fruit fruit);

} // namespace paint
