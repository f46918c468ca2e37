/*
 * Finds each fruit's painter and picture size in a table built from the same ZUMBEL_FRUIT_KINDS
 * list as the Fruit enum. Both follow that list's order, so a fruit's enum value is its index in
 * the table. paintFruit fits the fruit's design to a box and runs its routine, and fruitPicture
 * does the same on a white canvas of the fruit's own size.
 */
#include "fruit.h"

#include "fruit_painters.h"
#include "paintkit.h"

#include <array>

namespace paint {

namespace {

// The painter of each fruit of the catalogue, found by the fruit's name.
constexpr std::array<FruitPainter, kFruitCount> kFruit{{
#define ZUMBEL_FRUIT_PAINTER(id, ...) painters::id,
    ZUMBEL_FRUIT_KINDS(ZUMBEL_FRUIT_PAINTER)
#undef ZUMBEL_FRUIT_PAINTER
}};

const FruitPainter &info(Fruit fruit)
{
    return kFruit[static_cast<std::size_t>(fruit)];
}

} // namespace

QSize fruitPictureSize(Fruit fruit)
{
    return QSize(info(fruit).width, info(fruit).height);
}

void paintFruit(QPainter &painter, Fruit fruit, const QRectF &box)
{
    painter.save();
    fitDesign(painter, fruitPictureSize(fruit), box);
    info(fruit).paint(painter);
    painter.restore();
}

QImage fruitPicture(Fruit fruit)
{
    QImage image = whiteCanvas(fruitPictureSize(fruit));
    QPainter painter(&image);
    prepare(painter);
    paintFruit(painter, fruit, QRectF(QPointF(0, 0), image.size()));
    return image;
}

} // namespace paint
