// The program's icon: an apple on a clear ground.
#pragma once

#include <QImage>

namespace paint {

// The icon sizes of the desktop's icon theme that the game ships.
constexpr int kIconSides[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon at `side` x `side` pixels, painted at that size so that small
// ones stay sharp.
QImage iconPicture(int side);

} // namespace paint
