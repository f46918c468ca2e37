// The fruit bowl in all its stages, and the bowl of donuts.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace paint {

// Most fruit the bowl shows one by one before it is full.
constexpr int kMostCountedFruit = 7;
constexpr int kBowlPictureSize = 300;

// The bowl holding `count` fruit (0 = empty, up to kMostCountedFruit).
void paintCountedBowl(QPainter &painter, const QRectF &box, int count);
// The bowl heaped full of fruit.
void paintFullBowl(QPainter &painter, const QRectF &box);
// The bowl holding donuts.
void paintDonutBowl(QPainter &painter, const QRectF &box);

// The same, as square pictures on white of the given side.
QImage countedBowlPicture(int count, int side = kBowlPictureSize);
QImage fullBowlPicture(int side = kBowlPictureSize);
QImage donutBowlPicture(int side = kBowlPictureSize);

} // namespace paint
