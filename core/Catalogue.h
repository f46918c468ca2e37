#pragma once

// The game's pictures and the object kinds, one line each. This is their
// one home: the code expands these lists, and the build reads the picture
// files from this file (every quoted name that ends in .jpg or .ico).

// The object kinds: the fruit and the bomb, in size-index order
// (alphabetical, the bomb last). Each row gives
//   - the kind's name: the suffix of its control names (imgApple, mnuApple)
//     and the name of its painter in the picture generator;
//   - its picture file;
//   - its sizing-tool menu caption;
//   - the kind number that spawning draws (fruit from 1; 0 for the bomb);
//   - its place in the loader's order, from 1;
//   - what the loader's progress image shows once it is loaded: the kind's
//     picture (Shows) or still the one shown before (KeepsLast).
// A kind also has a line in each shipped size file (assets/Files), in
// size-index order.
#define ZUMBEL_FRUIT_KINDS(KIND)                                                                                       \
    KIND(Apple, "Apple.jpg", "Apple", 1, 1, Shows)                                                                     \
    KIND(Apricot, "Apricot.jpg", "Apricot", 2, 2, KeepsLast)                                                           \
    KIND(Banana, "Banana.jpg", "Banana", 3, 3, Shows)                                                                  \
    KIND(Blackberry, "Blackberry.jpg", "Blackberry", 5, 4, Shows)                                                      \
    KIND(Blueberry, "Blueberry.jpg", "Blueberry", 6, 5, Shows)                                                         \
    KIND(Grape, "Grape.jpg", "Grape", 7, 6, Shows)                                                                     \
    KIND(Lemon, "Lemon.jpg", "Lemon", 8, 7, Shows)                                                                     \
    KIND(Lime, "Lime.jpg", "Lime", 9, 8, Shows)                                                                        \
    KIND(Orange, "Orange.jpg", "Orange", 10, 13, Shows)                                                                \
    KIND(Peach, "Peach.jpg", "Peach", 11, 9, Shows)                                                                    \
    KIND(Pear, "Pear.jpg", "Pear", 12, 10, Shows)                                                                      \
    KIND(Plum, "Plum.jpg", "Plum", 13, 11, Shows)                                                                      \
    KIND(Pomegranate, "Pomegranate.jpg", "Pomegranate", 14, 12, Shows)                                                 \
    KIND(Raspberry, "Raspberry.jpg", "Raspberry", 15, 14, Shows)                                                       \
    KIND(Strawberry, "Strawberry.jpg", "Strawberry", 4, 15, Shows)

#define ZUMBEL_BOMB_KIND(KIND) KIND(Bomb, "Bomb.jpg", "Bomb", 0, 16, Shows)

#define ZUMBEL_OBJECT_KINDS(KIND) ZUMBEL_FRUIT_KINDS(KIND) ZUMBEL_BOMB_KIND(KIND)

// The bowl row's pictures by stage, 0 empty, 1 to 7 fruit, 8 full: the
// suffix of the source image's name (imgEmptyBowl) and the picture file.
#define ZUMBEL_BOWL_STAGES(STAGE)                                                                                      \
    STAGE(EmptyBowl, "EmptyBowl.jpg")                                                                                  \
    STAGE(1Fruit, "1Fruit.jpg")                                                                                        \
    STAGE(2Fruit, "2Fruit.jpg")                                                                                        \
    STAGE(3Fruit, "3Fruit.jpg")                                                                                        \
    STAGE(4Fruit, "4Fruit.jpg")                                                                                        \
    STAGE(5Fruit, "5Fruit.jpg")                                                                                        \
    STAGE(6Fruit, "6Fruit.jpg")                                                                                        \
    STAGE(7Fruit, "7Fruit.jpg")                                                                                        \
    STAGE(FullBowl, "FullBowl.jpg")

namespace Catalogue {
// The bowl row's picture files by stage, and how many stages there are.
constexpr const char *StageFiles[] = {
#define ZUMBEL_STAGE_FILE(id, file) file,
    ZUMBEL_BOWL_STAGES(ZUMBEL_STAGE_FILE)
#undef ZUMBEL_STAGE_FILE
};
constexpr int StageCount = static_cast<int>(sizeof StageFiles / sizeof StageFiles[0]);

// The pictures that are neither a kind nor a bowl stage.
constexpr const char *DonutBowlFile = "DonutBowl.jpg";
constexpr const char *SplashFile = "Splash.jpg";
// The loader reads the splash background after this many kinds.
constexpr int SplashLoadsAfter = 13;
constexpr const char *CursorFile = "Cursor.ico";
// The folder beside the program that holds them all.
constexpr const char *PictureFolder = "Images";
} // namespace Catalogue
