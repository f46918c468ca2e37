#pragma once

// The game's pictures and the object kinds, one line each. This is their
// one home: the code expands these lists, and the build reads the picture
// files from this file (every quoted name that ends in .jpg or .ico).

// The sixteen object kinds in size-index order (alphabetical, the bomb
// last): the suffix of the kind's control names (imgApple, mnuApple), its
// picture file, its sizing-tool menu caption, and the kind number that
// spawning draws (0 for the bomb, which has none).
#define ZUMBEL_OBJECT_KINDS(KIND)                                                                                      \
    KIND(Apple, "Apple.jpg", "Apple", 1)                                                                               \
    KIND(Apricot, "Apricot.jpg", "Apricot", 2)                                                                         \
    KIND(Banana, "Banana.jpg", "Banana", 3)                                                                            \
    KIND(Blackberry, "Blackberry.jpg", "Blackberry", 5)                                                                \
    KIND(Blueberry, "Blueberry.jpg", "Blueberry", 6)                                                                   \
    KIND(Grape, "Grape.jpg", "Grape", 7)                                                                               \
    KIND(Lemon, "Lemon.jpg", "Lemon", 8)                                                                               \
    KIND(Lime, "Lime.jpg", "Lime", 9)                                                                                  \
    KIND(Orange, "Orange.jpg", "Orange", 10)                                                                           \
    KIND(Peach, "Peach.jpg", "Peach", 11)                                                                              \
    KIND(Pear, "Pear.jpg", "Pear", 12)                                                                                 \
    KIND(Plum, "Plum.jpg", "Plum", 13)                                                                                 \
    KIND(Pomegranate, "Pomegranate.jpg", "Pomegranate", 14)                                                            \
    KIND(Raspberry, "Raspberry.jpg", "Raspberry", 15)                                                                  \
    KIND(Strawberry, "Strawberry.jpg", "Strawberry", 4)                                                                \
    KIND(Bomb, "Bomb.jpg", "Bomb", 0)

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
constexpr const char *CursorFile = "Cursor.ico";
// The folder beside the program that holds them all.
constexpr const char *PictureFolder = "Images";
} // namespace Catalogue
