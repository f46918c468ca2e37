/*
 * Converts between twips and pixels using the twips-per-pixel factors from os(), read afresh on
 * every call, and picks the monitor that holds most of a given desktop area.
 */
#include "toolkit/Screen.h"

#include "toolkit/Services.h"

#include <algorithm>
#include <cmath>

namespace Screen {

namespace {

// Rounds to the nearest pixel, halves away from zero: 1500 twips at 15 twips per pixel gives 100.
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
    // Only the size is clamped: a negative width or height becomes 0, the corner stays.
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

QRect monitorOf(const QRect &area)
{
    // Starting from the primary monitor keeps it for an area that overlaps none; a strict
    // "greater" lets the earlier monitor win ties.
    QRect best(os().screenOrigin(), os().screenPixels());
    qint64 bestShare = 0;
    for (const QRect &monitor : os().monitors()) {
        const QRect shared = monitor.intersected(area);
        const qint64 share = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
        if (share > bestShare) {
            best = monitor;
            bestShare = share;
        }
    }
    return best;
}

} // namespace Screen
