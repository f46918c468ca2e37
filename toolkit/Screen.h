#pragma once

#include <QPoint>
#include <QRect>

// The screen as the windows see it, the primary monitor: its size in twips
// and the one conversion between twips and pixels.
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

} // namespace Screen
