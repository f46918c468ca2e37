// One routine per fruit. Each paints in its own design box, whose pixel
// size fruitPictureSize() gives; paintFruit() scales it to fit.
#pragma once

#include <QPainter>

namespace paint {

void paintApple(QPainter &p);
void paintPear(QPainter &p);
void paintPomegranate(QPainter &p);

void paintApricot(QPainter &p);
void paintPeach(QPainter &p);
void paintPlum(QPainter &p);

void paintLemon(QPainter &p);
void paintLime(QPainter &p);
void paintOrange(QPainter &p);

void paintBlackberry(QPainter &p);
void paintBlueberry(QPainter &p);
void paintGrape(QPainter &p);
void paintRaspberry(QPainter &p);
void paintStrawberry(QPainter &p);

void paintBanana(QPainter &p);

// A fruit's painter with the pixel size of its design box.
struct FruitPainter {
    int width;
    int height;
    void (*paint)(QPainter &);
};

// The painter of each fruit under the fruit's name in the game's catalogue:
// the generator paints every fruit there with the painter of its name, so a
// fruit without one here does not build. Picture sizes in pixels; the size
// files hold the same proportions.
namespace painters {
constexpr FruitPainter Apple{256, 256, paintApple};
constexpr FruitPainter Apricot{256, 256, paintApricot};
constexpr FruitPainter Banana{320, 224, paintBanana};
constexpr FruitPainter Blackberry{224, 256, paintBlackberry};
constexpr FruitPainter Blueberry{256, 256, paintBlueberry};
constexpr FruitPainter Grape{224, 288, paintGrape};
constexpr FruitPainter Lemon{288, 224, paintLemon};
constexpr FruitPainter Lime{272, 240, paintLime};
constexpr FruitPainter Orange{256, 256, paintOrange};
constexpr FruitPainter Peach{256, 256, paintPeach};
constexpr FruitPainter Pear{208, 288, paintPear};
constexpr FruitPainter Plum{240, 256, paintPlum};
constexpr FruitPainter Pomegranate{256, 256, paintPomegranate};
constexpr FruitPainter Raspberry{240, 256, paintRaspberry};
constexpr FruitPainter Strawberry{224, 256, paintStrawberry};
} // namespace painters

} // namespace paint
