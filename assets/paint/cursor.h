// The mouse cursor: a small bowl centred on the hot spot.
#pragma once

#include <QImage>

namespace paint {

constexpr int kCursorSize = 32;

// A 32x32 picture with a transparent background.
QImage cursorPicture();

} // namespace paint
