/*
 * Paints the glass bowl with one of three kinds of contents: a number of fruit, a heap of fruit,
 * or donuts. Each painter passes paintGlassBowl a lambda that paints placed items back to front,
 * so later entries cover earlier ones. Fruit positions come from fixed tables in bowl design
 * units, and the counted table also forms the middle layer of the heap. bowlImage turns any of the
 * three painters into a square picture on white.
 */
#include "bowls.h"

#include "donut.h"
#include "fruit.h"
#include "glass_bowl.h"
#include "paintkit.h"

#include <vector>

namespace paint {

namespace {

// One fruit lying in the bowl, in bowl design units.
struct Placed {
    // Holds which fruit it is, where its centre lies, how wide it is and how far it is turned in
    // degrees. Its height follows from the aspect of its picture.
    Fruit fruit;
    QPointF centre;
    qreal width;
    qreal angle;
};

// The fruit in the order they land; the bowl with n fruit shows the first
// n, listed here back to front.
const std::vector<Placed> &countedFruit() {
    // Built once on first use and kept. Its seven entries match kMostCountedFruit, and their order
    // is both the order fruit land in and the painting order.
    static const std::vector<Placed> fruit{
        {Fruit::Orange, {150, 214}, 94, 0},
        {Fruit::Pear, {70, 196}, 68, -22},
        {Fruit::Lime, {230, 210}, 86, 12},
        {Fruit::Apple, {108, 160}, 90, -8},
        {Fruit::Peach, {194, 158}, 90, 10},
        {Fruit::Strawberry, {44, 140}, 58, -30},
        {Fruit::Banana, {164, 106}, 140, -2},
    };
    return fruit;
}

// A heaped bowl: the counted fruit with more piled on behind and on top,
// listed back to front.
std::vector<Placed> heapedFruit() {
    // Rebuilt on every call: five fruit at the back, then the seven counted ones, then three small
    // berries on top, fifteen in all.
    std::vector<Placed> fruit{
        {Fruit::Grape, {104, 66}, 76, -14},
        {Fruit::Pomegranate, {200, 62}, 88, 10},
        {Fruit::Apricot, {150, 94}, 74, 0},
        {Fruit::Lemon, {52, 108}, 92, -28},
        {Fruit::Plum, {252, 112}, 66, 16},
    };
    const std::vector<Placed> &counted = countedFruit();
    fruit.insert(fruit.end(), counted.begin(), counted.end());
    fruit.insert(fruit.end(), {
                                  {Fruit::Raspberry, {246, 150}, 40, 16},
                                  {Fruit::Blueberry, {86, 120}, 30, 0},
                                  {Fruit::Blackberry, {122, 112}, 34, -10},
                              });
    return fruit;
}

void paintPlaced(QPainter &painter, const Placed &item) {
    const QSize picture = fruitPictureSize(item.fruit);
    // Keeps the picture's aspect: a picture 300 wide and 200 high, placed 90 wide, gets a box 60
    // high.
    const qreal height = item.width * picture.height() / picture.width();
    painter.save();
    painter.translate(item.centre);
    painter.rotate(item.angle);
    // The box is centred on the origin, so the rotation turns the fruit about its own centre.
    paintFruit(painter, item.fruit,
               QRectF(-item.width / 2, -height / 2, item.width, height));
    painter.restore();
}

template <typename Paint> QImage bowlImage(int side, Paint paint) {
    QImage image = whiteCanvas(QSize(side, side));
    QPainter painter(&image);
    prepare(painter);
    paint(painter, QRectF(0, 0, side, side));
    return image;
}

} // namespace

void paintCountedBowl(QPainter &painter, const QRectF &box, int count) {
    const auto &fruit = countedFruit();
    // Out-of-range counts are clamped: −3 shows an empty bowl and 10 shows all seven counted
    // fruit.
    const int shown = qBound(0, count, int(fruit.size()));
    paintGlassBowl(painter, box, [&fruit, shown](QPainter &p) {
        for (int i = 0; i < shown; ++i)
            paintPlaced(p, fruit[std::size_t(i)]);
    });
}

void paintFullBowl(QPainter &painter, const QRectF &box) {
    paintGlassBowl(painter, box, [](QPainter &p) {
        for (const Placed &item : heapedFruit())
            paintPlaced(p, item);
    });
}

void paintDonutBowl(QPainter &painter, const QRectF &box) {
    struct Donut {
        QPointF centre;
        qreal width;
        qreal angle;
    };
    constexpr Donut donuts[] = {
        {{106, 148}, 108, -12}, {{198, 146}, 108, 10}, {{88, 212}, 100, -6},
        {{212, 212}, 100, 8},   {{150, 186}, 110, 0},  {{146, 126}, 110, -6},
    };
    paintGlassBowl(painter, box, [&donuts](QPainter &p) {
        // Seeds run from 5 to 10, one per donut in list order. Each donut gets its own sprinkles,
        // and the same ones on every repaint.
        unsigned seed = 5;
        for (const Donut &d : donuts)
            paintDonut(p, d.centre, d.width, d.angle, seed++);
    });
}

QImage countedBowlPicture(int count, int side) {
    return bowlImage(side, [count](QPainter &p, const QRectF &box) {
        paintCountedBowl(p, box, count);
    });
}

QImage fullBowlPicture(int side) {
    return bowlImage(
        side, [](QPainter &p, const QRectF &box) { paintFullBowl(p, box); });
}

QImage donutBowlPicture(int side) {
    return bowlImage(
        side, [](QPainter &p, const QRectF &box) { paintDonutBowl(p, box); });
}

} // namespace paint
