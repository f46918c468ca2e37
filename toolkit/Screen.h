#pragma once

#include <QPoint>
#include <QRect>

// The screen as the windows see it, the primary monitor: its size in twips
// and the one conversion between twips and pixels. Both are read from the
// desktop each time: the player may choose another primary monitor in play.
namespace Screen {

float Width();
float Height();
double TwipsPerPixelX();
double TwipsPerPixelY();

// Twips to whole pixels, to the nearest.
int xPixels(float twips);
int yPixels(float twips);
QPoint toPixels(float x, float y);
// A box; a negative size is none.
QRect toPixels(float left, float top, float width, float height);
// Pixels to twips.
float xTwips(int pixels);
float yTwips(int pixels);

// The monitor that holds the most of an area of the desktop (a window's
// frame), in the desktop's pixels; the primary monitor for an area that
// lies on none, or none given.
QRect monitorOf(const QRect &area = QRect());

} // namespace Screen
