#include "toolkit/Picture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(PictureScale, APointerWithASharpVersionIsTwiceAsLargeWithItsHotSpotStillAtTheCentre)
{
    const Picture plain(filled(QSize(32, 32), Qt::blue));
    EXPECT_EQ(plain.cursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(plain.cursor().hotSpot(), QPoint(16, 16));

    const Picture sharp(filled(QSize(32, 32), Qt::blue), filled(QSize(64, 64), Qt::red));
    const QCursor pointer = sharp.cursor(2); // on a 2x screen
    EXPECT_EQ(pointer.pixmap().size(), QSize(64, 64));
    EXPECT_EQ(pointer.pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(pointer.hotSpot(), QPoint(32, 32)); // the bowl's centre, in screen pixels
}

TEST(PictureScale, APointerFollowsTheScreensScaleMadeFromTheSharpVersionWhereThereIsOne)
{
    const Picture plain(filled(QSize(32, 32), Qt::blue));
    const Picture sharp(filled(QSize(32, 32), Qt::blue), filled(QSize(64, 64), Qt::red));
    struct Case {
        const Picture *picture;
        qreal ratio;
        int side;
        QColor colour; // which version it was made from
    };
    const Case cases[] = {{&plain, 1, 32, Qt::blue}, {&plain, 1.5, 48, Qt::blue}, {&plain, 2, 64, Qt::blue},
                          {&sharp, 1, 32, Qt::red},  {&sharp, 1.5, 48, Qt::red},  {&sharp, 1.25, 40, Qt::red},
                          {&sharp, 2, 64, Qt::red}};
    for (const Case &c : cases) {
        const QCursor pointer = c.picture->cursor(c.ratio);
        EXPECT_EQ(pointer.pixmap().size(), QSize(c.side, c.side)) << c.ratio;
        EXPECT_EQ(pointer.hotSpot(), QPoint(c.side / 2, c.side / 2)) << c.ratio;
        EXPECT_EQ(pointer.pixmap().toImage().pixelColor(c.side / 2, c.side / 2), c.colour) << c.ratio;
    }
}

TEST(PictureScale, TheSharpVersionDrawsAtTheNaturalSizeWithTwiceThePixels)
{
    const Picture sharp(filled(QSize(40, 30), Qt::blue), filled(QSize(80, 60), Qt::red));
    const QPixmap natural = sharp.natural();
    EXPECT_EQ(natural.size(), QSize(80, 60));
    EXPECT_DOUBLE_EQ(natural.devicePixelRatio(), 2.0);
    EXPECT_EQ(natural.deviceIndependentSize().toSize(), QSize(40, 30));
    EXPECT_EQ(sharp.image().size(), QSize(40, 30)); // the picture itself keeps its size
}

TEST(PictureScale, AStretchedPictureIsMadeOnceAtTheScreenPixelsItCovers)
{
    const Picture picture(filled(QSize(50, 50), Qt::green));
    struct Case {
        QSize pixels;
        qreal ratio;
        QSize device;
    };
    const Case cases[] = {{{60, 40}, 1, {60, 40}}, {{60, 40}, 2, {120, 80}}, {{33, 21}, 1.5, {50, 32}}};
    for (const Case &c : cases) {
        const QPixmap scaled = picture.scaled(c.pixels, c.ratio);
        EXPECT_EQ(scaled.size(), c.device) << c.ratio;
        EXPECT_DOUBLE_EQ(scaled.devicePixelRatio(), c.ratio);
        EXPECT_EQ(picture.scaled(c.pixels, c.ratio).cacheKey(), scaled.cacheKey()) << "made again";
    }
}

TEST(PictureScale, OnAScreenOfScaleOneTheSharpFileIsLeftUnread)
{
    QTemporaryDir folder;
    ASSERT_TRUE(filled(QSize(8, 8), Qt::blue).save(folder.filePath(QStringLiteral("Splash.png"))));
    ASSERT_TRUE(filled(QSize(16, 16), Qt::red).save(folder.filePath(QStringLiteral("Splash@2x.png"))));
    const Picture picture = LoadPicture(folder.filePath(QStringLiteral("Splash.png")));
    EXPECT_EQ(picture.natural().size(), QSize(8, 8));
    EXPECT_DOUBLE_EQ(picture.natural().devicePixelRatio(), 1.0);
}

} // namespace
