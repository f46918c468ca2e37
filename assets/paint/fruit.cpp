#include "fruit.h"

#include "fruit_painters.h"
#include "paintkit.h"

#include <array>

namespace paint {

namespace {

struct FruitInfo {
    const char *name;
    int width;
    int height;
    void (*paint)(QPainter &);
};

// Picture sizes in pixels; the size files hold the same proportions.
constexpr std::array<FruitInfo, kFruitCount> kFruit{{
    {"Apple", 256, 256, paintApple},
    {"Apricot", 256, 256, paintApricot},
    {"Banana", 320, 224, paintBanana},
    {"Blackberry", 224, 256, paintBlackberry},
    {"Blueberry", 256, 256, paintBlueberry},
    {"Grape", 224, 288, paintGrape},
    {"Lemon", 288, 224, paintLemon},
    {"Lime", 272, 240, paintLime},
    {"Orange", 256, 256, paintOrange},
    {"Peach", 256, 256, paintPeach},
    {"Pear", 208, 288, paintPear},
    {"Plum", 240, 256, paintPlum},
    {"Pomegranate", 256, 256, paintPomegranate},
    {"Raspberry", 240, 256, paintRaspberry},
    {"Strawberry", 224, 256, paintStrawberry},
}};

const FruitInfo &info(Fruit fruit) {
    return kFruit[static_cast<std::size_t>(fruit)];
}

} // namespace

QString fruitName(Fruit fruit) { return QString::fromLatin1(info(fruit).name); }

QSize fruitPictureSize(Fruit fruit) {
    return QSize(info(fruit).width, info(fruit).height);
}

void paintFruit(QPainter &painter, Fruit fruit, const QRectF &box) {
    painter.save();
    fitDesign(painter, fruitPictureSize(fruit), box);
    info(fruit).paint(painter);
    painter.restore();
}

QImage fruitPicture(Fruit fruit) {
    QImage image = whiteCanvas(fruitPictureSize(fruit));
    QPainter painter(&image);
    prepare(painter);
    paintFruit(painter, fruit, QRectF(QPointF(0, 0), image.size()));
    return image;
}

} // namespace paint
