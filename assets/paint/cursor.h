// The mouse cursor: a small bowl centred on the hot spot.
#pragma once

#include <QImage>

namespace paint {

constexpr int kCursorSize = 32;

// A 32x32 picture with a transparent background, or at `scale` times that
// size for screens of that scale (64x64 at 2x).
QImage cursorPicture(int scale = 1);

} // namespace paint
