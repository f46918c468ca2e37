// zumbel_paint: paints every picture the game uses.
//
//   zumbel_paint images DIR   the game's Images folder (JPEG and Cursor.ico)
//   zumbel_paint layout DIR   the pictures compiled into the windows
//   zumbel_paint icons DIR    the program's icon, zumbel-<side>.png
#include "bomb.h"
#include "bowls.h"
#include "cursor.h"
#include "fruit.h"
#include "icon.h"
#include "paintkit.h"
#include "splash.h"

#include <QDir>
#include <QPainter>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace paint;

constexpr int kLayoutBowlSize = 500;

// The bowls of the row are squares of side 7/40 of the screen width whose
// tops sit on the line three quarters down the game window, so on a wide
// screen their lower part lies below the screen. The window's menu bar
// (about 30 pixels) takes from the strip below the line too: at 2560x1080
// (21:9) only 240 of a bowl's 448 pixels show, 54 %, and at 1920x1080
// 64 %. A bowl of the row is therefore painted in the top half of its
// square, centred across it, and shows whole from 4:3 to 21:9.
constexpr int kBowlRowSide = 400;
constexpr int kBowlInRow = kBowlRowSide / 2;

QImage inBowlRowFrame(const QImage &bowl) {
    QImage framed = whiteCanvas(QSize(kBowlRowSide, kBowlRowSide));
    QPainter painter(&framed);
    painter.drawImage(QPointF((kBowlRowSide - bowl.width()) / 2.0, 0), bowl);
    return framed;
}

bool paintImages(const QDir &dir) {
    bool ok = true;
    for (int i = 0; i < kFruitCount; ++i) {
        const auto fruit = static_cast<Fruit>(i);
        ok &= saveJpeg(fruitPicture(fruit),
                       dir.filePath(fruitName(fruit) + ".jpg"));
    }
    ok &= saveJpeg(bombPicture(), dir.filePath("Bomb.jpg"));
    ok &= saveJpeg(splashPicture(), dir.filePath("Splash.jpg"));
    ok &= saveJpeg(inBowlRowFrame(countedBowlPicture(0, kBowlInRow)),
                   dir.filePath("EmptyBowl.jpg"));
    for (int n = 1; n <= kMostCountedFruit; ++n)
        ok &= saveJpeg(inBowlRowFrame(countedBowlPicture(n, kBowlInRow)),
                       dir.filePath(QString("%1Fruit.jpg").arg(n)));
    ok &= saveJpeg(inBowlRowFrame(fullBowlPicture(kBowlInRow)),
                   dir.filePath("FullBowl.jpg"));
    ok &= saveJpeg(inBowlRowFrame(donutBowlPicture(kBowlInRow)),
                   dir.filePath("DonutBowl.jpg"));
    ok &= saveIcon(cursorPicture(), dir.filePath("Cursor.ico"));
    return ok;
}

bool paintLayoutPictures(const QDir &dir) {
    bool ok = true;
    ok &= saveJpeg(fullBowlPicture(kLayoutBowlSize),
                   dir.filePath("tutorial_fullbowl.jpg"));
    ok &= saveJpeg(fruitPicture(Fruit::Apple),
                   dir.filePath("tutorial_apple.jpg"));
    ok &= saveJpeg(bombPicture(), dir.filePath("tutorial_bomb.jpg"));
    ok &= saveJpeg(countedBowlPicture(4, kLayoutBowlSize),
                   dir.filePath("tutorial_fourfruit.jpg"));
    ok &= saveJpeg(fruitPicture(Fruit::Pomegranate),
                   dir.filePath("tutorial_pomegranate.jpg"));
    ok &= saveJpeg(fruitPicture(Fruit::Strawberry),
                   dir.filePath("tutorial_strawberry.jpg"));
    ok &= saveJpeg(countedBowlPicture(0, kLayoutBowlSize),
                   dir.filePath("about_emptybowl.jpg"));
    ok &= saveJpeg(countedBowlPicture(kMostCountedFruit, kLayoutBowlSize),
                   dir.filePath("about_fullbowl.jpg"));
    return ok;
}

bool paintIcons(const QDir &dir) {
    bool ok = true;
    for (const int side : kIconSides) {
        const QString path = dir.filePath(QString("zumbel-%1.png").arg(side));
        if (!iconPicture(side).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}

int usage() {
    std::fprintf(stderr, "usage: zumbel_paint images|layout|icons DIR\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[]) {
    // Painting needs no screen; fonts still need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime folder keeps Qt quiet on build machines without one.
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return usage();
    const QString what = args.at(1);
    QDir dir(args.at(2));
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(dir.path()));
        return 1;
    }
    if (what == "images")
        return paintImages(dir) ? 0 : 1;
    if (what == "layout")
        return paintLayoutPictures(dir) ? 0 : 1;
    if (what == "icons")
        return paintIcons(dir) ? 0 : 1;
    return usage();
}
