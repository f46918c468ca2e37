#include "icon.h"

#include "fruit.h"
#include "paintkit.h"

namespace paint {

QImage iconPicture(int side) {
    QImage image = clearCanvas(QSize(side, side));
    QPainter painter(&image);
    prepare(painter);
    // A one-pixel margin at the small sizes, a sixteenth at the large ones.
    const qreal margin = qMax<qreal>(1.0, side / 16.0);
    paintFruit(painter, Fruit::Apple,
               QRectF(margin, margin, side - 2 * margin, side - 2 * margin));
    return image;
}

} // namespace paint
