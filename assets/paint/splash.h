// The splash menu's background picture.
#pragma once

#include <QImage>

namespace paint {

// The splash window's client area in pixels.
constexpr int kSplashWidth = 397;
constexpr int kSplashHeight = 268;

// The picture at `scale` pixels per pixel of the window (2: for 2x screens).
QImage splashPicture(int scale = 1);

} // namespace paint
