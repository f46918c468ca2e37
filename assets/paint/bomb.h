// The blue cartoon bomb with a burning fuse.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace paint {

constexpr int kBombPictureSize = 256;

// Paints the bomb filling the square `box`.
void paintBomb(QPainter &painter, const QRectF &box);

// The bomb's own picture on white.
QImage bombPicture();

} // namespace paint
