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

#include "core/Catalogue.h"
#include "toolkit/PictureCompanion.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

using namespace paint;

// The bowls of the row are squares of side 7/40 of the screen width whose
// tops sit on the line three quarters down the game window, so on a wide
// screen their lower part lies below the screen. The window's menu bar
// (about 30 pixels) takes from the strip below the line too: at 2560x1080
// (21:9) only 240 of a bowl's 448 pixels show, 54 %, and at 1920x1080
// 64 %. A bowl of the row is therefore painted in the top half of its
// square, centred across it, and shows whole from 4:3 to 21:9.
constexpr int kBowlRowSide = 320;
constexpr int kBowlInRow = kBowlRowSide / 2;

QImage inBowlRowFrame(const QImage &bowl)
{
    QImage framed = whiteCanvas(QSize(kBowlRowSide, kBowlRowSide));
    QPainter painter(&framed);
    painter.drawImage(QPointF((kBowlRowSide - bowl.width()) / 2.0, 0), bowl);
    return framed;
}

// The bowl row's picture of a stage: 0 empty, 1 to 7 fruit, the last full.
QImage stagePicture(int stage, int stages)
{
    if (stage == stages - 1)
        return inBowlRowFrame(fullBowlPicture(kBowlInRow));
    return inBowlRowFrame(countedBowlPicture(stage, kBowlInRow));
}

// A picture file and its sharp companion for 2x screens, painted at twice
// the size and marked as that very file's companion.
bool saveWithCompanion(const std::function<QImage(int)> &picture, const QString &path,
                       const std::function<bool(const QImage &, const QString &)> &save)
{
    const QString companion = PictureCompanion::pathFor(path);
    return save(picture(1), path) && save(picture(2), companion) && markAsCompanion(path, companion);
}

bool paintImages(const QDir &dir)
{
    bool ok = true;
    // Each kind of the catalogue with the painter of its name.
#define ZUMBEL_PAINT_FRUIT(id, file, ...) ok &= saveJpeg(fruitPicture(Fruit::id), dir.filePath(QStringLiteral(file)));
#define ZUMBEL_PAINT_BOMB(id, file, ...) ok &= saveJpeg(bombPicture(), dir.filePath(QStringLiteral(file)));
    ZUMBEL_FRUIT_KINDS(ZUMBEL_PAINT_FRUIT)
    ZUMBEL_BOMB_KIND(ZUMBEL_PAINT_BOMB)
#undef ZUMBEL_PAINT_FRUIT
#undef ZUMBEL_PAINT_BOMB
    for (int stage = 0; stage < Catalogue::StageCount; ++stage)
        ok &= saveJpeg(stagePicture(stage, Catalogue::StageCount), dir.filePath(Catalogue::StageFiles[stage]));
    ok &= saveJpeg(inBowlRowFrame(donutBowlPicture(kBowlInRow)), dir.filePath(Catalogue::DonutBowlFile));
    ok &= saveWithCompanion(splashPicture, dir.filePath(Catalogue::SplashFile), saveJpeg);
    ok &= saveWithCompanion(cursorPicture, dir.filePath(Catalogue::CursorFile), saveIcon);
    return ok;
}

// The layout pictures are painted at their controls' proportions, two
// pixels per screen pixel (sharp on 2x screens), on a clear ground so that
// they show on their window's own background colour.
constexpr qreal kLayoutPixelsPerTwip = 2.0 / 15.0;

using SubjectPainter = std::function<void(QPainter &, const QRectF &)>;

// `subject`, of the given proportions, as large as fits in the `room` of a
// control of `twips` size (the whole control when `room` is empty), centred
// in the room with a small margin.
QImage layoutPicture(QSizeF twips, QSizeF subjectShape, const SubjectPainter &subject, QRectF room = QRectF())
{
    const QSize pixels = (twips * kLayoutPixelsPerTwip).toSize();
    if (room.isEmpty())
        room = QRectF(QPointF(0, 0), twips);
    const QRectF roomPixels(room.topLeft() * kLayoutPixelsPerTwip, room.size() * kLayoutPixelsPerTwip);
    const QSizeF fitted = subjectShape.scaled(roomPixels.size() * 0.96, Qt::KeepAspectRatio);
    const QRectF box(roomPixels.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
    QImage image = clearCanvas(pixels);
    QPainter painter(&image);
    prepare(painter);
    subject(painter, box);
    return image;
}

QImage fruitLayout(QSizeF twips, Fruit fruit)
{
    return layoutPicture(twips, fruitPictureSize(fruit),
                         [fruit](QPainter &p, const QRectF &box) { paintFruit(p, fruit, box); });
}

QImage bombLayout(QSizeF twips)
{
    return layoutPicture(twips, QSizeF(1, 1), paintBomb);
}

QImage bowlLayout(QSizeF twips, const SubjectPainter &bowl, QRectF room = QRectF())
{
    return layoutPicture(twips, QSizeF(1, 1), bowl, room);
}

SubjectPainter countedBowl(int count)
{
    return [count](QPainter &p, const QRectF &box) { paintCountedBowl(p, box, count); };
}

bool paintLayoutPictures(const QDir &dir)
{
    // The about window's pictures reach below its client area: of their
    // 1860 twips only the top 1290 show, so the bowls are painted there.
    const QSizeF aboutImage(1980, 1860);
    const QRectF aboutShown(0, 0, 1980, 1290);
    bool ok = true;
    ok &= savePng(bowlLayout(QSizeF(2055, 1815), paintFullBowl), dir.filePath("tutorial_fullbowl.png"));
    ok &= savePng(fruitLayout(QSizeF(1020, 900), Fruit::Apple), dir.filePath("tutorial_apple.png"));
    ok &= savePng(bombLayout(QSizeF(975, 855)), dir.filePath("tutorial_bomb.png"));
    ok &= savePng(bowlLayout(QSizeF(1500, 1500), countedBowl(4)), dir.filePath("tutorial_fourfruit.png"));
    ok &= savePng(fruitLayout(QSizeF(1305, 1305), Fruit::Pomegranate), dir.filePath("tutorial_pomegranate.png"));
    ok &= savePng(fruitLayout(QSizeF(1455, 1215), Fruit::Strawberry), dir.filePath("tutorial_strawberry.png"));
    ok &= savePng(bowlLayout(aboutImage, countedBowl(0), aboutShown), dir.filePath("about_emptybowl.png"));
    ok &=
        savePng(bowlLayout(aboutImage, countedBowl(kMostCountedFruit), aboutShown), dir.filePath("about_fullbowl.png"));
    return ok;
}

bool paintIcons(const QDir &dir, const QStringList &sides)
{
    bool ok = true;
    for (const QString &sideText : sides) {
        const int side = sideText.toInt();
        const QString path = dir.filePath(QString("zumbel-%1.png").arg(side));
        if (!iconPicture(side).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}

int usage()
{
    std::fprintf(stderr, "usage: zumbel_paint images|layout DIR, or zumbel_paint icons DIR SIDE...\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Painting needs no screen; fonts still need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime folder keeps Qt quiet on build machines without one.
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || (args.at(1) != "icons" && args.size() != 3))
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
        return paintIcons(dir, args.mid(3)) ? 0 : 1;
    return usage();
}
