#include "toolkit/Screen.h"

#include "toolkit/Services.h"

#include <algorithm>
#include <cmath>

namespace Screen {

namespace {

int pixels(float twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

} // namespace

float Width()
{
    return static_cast<float>(os().screenPixels().width() * os().twipsPerPixelX());
}

float Height()
{
    return static_cast<float>(os().screenPixels().height() * os().twipsPerPixelY());
}

double TwipsPerPixelX()
{
    return os().twipsPerPixelX();
}

double TwipsPerPixelY()
{
    return os().twipsPerPixelY();
}

int xPixels(float twips)
{
    return pixels(twips, TwipsPerPixelX());
}

int yPixels(float twips)
{
    return pixels(twips, TwipsPerPixelY());
}

QPoint toPixels(float x, float y)
{
    return QPoint(xPixels(x), yPixels(y));
}

QRect toPixels(float left, float top, float width, float height)
{
    return QRect(xPixels(left), yPixels(top), std::max(0, xPixels(width)), std::max(0, yPixels(height)));
}

float xTwips(int pixels)
{
    return static_cast<float>(pixels * TwipsPerPixelX());
}

float yTwips(int pixels)
{
    return static_cast<float>(pixels * TwipsPerPixelY());
}

} // namespace Screen
