#pragma once

#include "core/Catalogue.h"
#include "core/ObjectKinds.h"
#include "toolkit/Picture.h"

#include <array>

// The pictures of the run. The loader fills the store once at start, and
// nothing else does; the windows take theirs from it when they load (the
// game window its source images and its cursor, the splash menu its
// background, the tutorial and the sizing tool's preview their pictures),
// the very pictures, shared and never decoded again, however often their
// windows are opened and closed.
namespace RunPictures {

// The bowl row's stages: 0 empty, 1 to 7 fruit, the last full.
constexpr int StageCount = Catalogue::StageCount;
constexpr int FullStage = StageCount - 1;

// Each kind's picture, by size index.
Picture &kind(int sizeIndex);
// Each stage's bowl picture.
Picture &stage(int stage);
Picture &donutBowl();
// The splash menu's background.
Picture &splash();
// The bowl-shaped cursor over the game.
Picture &cursor();

// An empty store, as at program start.
void reset();

} // namespace RunPictures
