// The program's icon: an apple on a clear ground.
#pragma once

#include <QImage>

namespace paint {

// The icon at `side` x `side` pixels, painted at that size so that small
// ones stay sharp.
QImage iconPicture(int side);

} // namespace paint
