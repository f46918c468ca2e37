// The splash menu's background picture.
#pragma once

#include <QImage>

namespace paint {

// The splash window's client area in pixels.
constexpr int kSplashWidth = 397;
constexpr int kSplashHeight = 268;

QImage splashPicture();

} // namespace paint
