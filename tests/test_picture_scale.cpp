/*
 * Checks how Picture chooses between a plain image and an optional sharp version of twice the
 * pixels when making pointers, natural-size pixmaps and stretched pixmaps for a screen scale. It
 * also checks how PictureCompanion marks a companion file with a checksum of its picture, so that
 * LoadPicture uses it only beside that exact picture. Every image is one solid colour, so the
 * colour at the centre tells which version was drawn.
 */
#include "toolkit/Picture.h"
#include "toolkit/PictureCompanion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A solid ARGB32 image of one colour, so any sampled pixel tells where it came from.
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

    // A blue plain image with a red sharp image of twice the side; red in a result proves the
    // sharp one was used.
    const Picture sharp(filled(QSize(32, 32), Qt::blue), filled(QSize(64, 64), Qt::red));
    const QCursor pointer = sharp.cursor(2); // on a 2x screen
    // At ratio 2 the pointer's pixmap is 64 pixels across, and the hot spot scales with it,
    // staying at half the side.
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
    // The side is 32 times the ratio: 1.5 gives 48 and 1.25 gives 40. A picture with a sharp
    // version draws from it at every ratio, even 1, while a plain one is scaled from blue.
    const Case cases[] = {{&plain, 1, 32, Qt::blue}, {&plain, 1.5, 48, Qt::blue}, {&plain, 2, 64, Qt::blue},
                          {&sharp, 1, 32, Qt::red},  {&sharp, 1.5, 48, Qt::red},  {&sharp, 1.25, 40, Qt::red},
                          {&sharp, 2, 64, Qt::red}};
    for (const Case &c : cases) {
        const QCursor pointer = c.picture->cursor(c.ratio);
        EXPECT_EQ(pointer.pixmap().size(), QSize(c.side, c.side)) << c.ratio;
        // The hot spot is side / 2 at each ratio, so it stays centred.
        EXPECT_EQ(pointer.hotSpot(), QPoint(c.side / 2, c.side / 2)) << c.ratio;
        EXPECT_EQ(pointer.pixmap().toImage().pixelColor(c.side / 2, c.side / 2), c.colour) << c.ratio;
    }
}

TEST(PictureScale, TheSharpVersionDrawsAtTheNaturalSizeWithTwiceThePixels)
{
    const Picture sharp(filled(QSize(40, 30), Qt::blue), filled(QSize(80, 60), Qt::red));
    // natural() returns the 80 by 60 sharp pixels with a device pixel ratio of 2, so it lays out
    // at 40 by 30.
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
    // The device size is the pixels times the ratio, rounded. 33 by 21 at 1.5 is 49.5 by 31.5,
    // expected as 50 by 32.
    const Case cases[] = {{{60, 40}, 1, {60, 40}}, {{60, 40}, 2, {120, 80}}, {{33, 21}, 1.5, {50, 32}}};
    for (const Case &c : cases) {
        const QPixmap scaled = picture.scaled(c.pixels, c.ratio);
        EXPECT_EQ(scaled.size(), c.device) << c.ratio;
        EXPECT_DOUBLE_EQ(scaled.devicePixelRatio(), c.ratio);
        // Asking again with the same size and ratio returns the kept pixmap, as the equal cacheKey
        // shows.
        EXPECT_EQ(picture.scaled(c.pixels, c.ratio).cacheKey(), scaled.cacheKey()) << "made again";
    }
}

TEST(PictureScale, OnAScreenOfScaleOneTheSharpFileIsLeftUnread)
{
    QTemporaryDir folder;
    ASSERT_TRUE(filled(QSize(8, 8), Qt::blue).save(folder.filePath(QStringLiteral("Splash.png"))));
    ASSERT_TRUE(filled(QSize(16, 16), Qt::red).save(folder.filePath(QStringLiteral("Splash@2x.png"))));
    // LoadPicture is given no scale here, and its natural() is the 8 by 8 plain image at ratio 1
    // even though a 16 by 16 @2x file lies beside it.
    const Picture picture = LoadPicture(folder.filePath(QStringLiteral("Splash.png")));
    EXPECT_EQ(picture.natural().size(), QSize(8, 8));
    EXPECT_DOUBLE_EQ(picture.natural().devicePixelRatio(), 1.0);
}

// A picture file's bytes in a format ("jpg" or "ico").
QByteArray fileBytes(const QImage &image, const char *format)
{
    // Encodes the image into memory through QImageWriter. A failed write is recorded as a test
    // failure, and whatever bytes were written are returned.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened and a single write took every byte.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Which of the test's pictures a drawing shows, by its strongest colour.
const char *whichColour(const QImage &image)
{
    // Samples only the centre pixel, and names a colour only when that channel beats both others
    // by more than 100, so jpg compression still sorts clearly.
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    if (c.red() > c.green() + 100 && c.red() > c.blue() + 100)
        return "red";
    if (c.green() > c.red() + 100 && c.green() > c.blue() + 100)
        return "green";
    if (c.blue() > c.red() + 100 && c.blue() > c.green() + 100)
        return "blue";
    return "mixed";
}

// A picture file and the companion made for it: the shipped blue picture,
// its red companion of twice the size, marked with the blue file's
// checksum. A player may then put a green picture of their own, of the
// same size, in the blue one's place.
TEST(PictureScale, ACompanionStandsInOnlyForTheVeryPictureItWasMarkedFor)
{
    // Matching marks the companion with the shipped blue file's checksum, None leaves it unmarked,
    // and OtherPicture marks it with the checksum of a yellow picture.
    enum class Mark { Matching, None, OtherPicture };
    struct Case {
        const char *what;
        const char *format;
        bool playersOwn; // the named file replaced by the player's picture
        Mark mark;
        int companionFactor; // the companion's size, times the picture's
        const char *shown;   // natural drawing at scale 2: the companion (red) or the named file, scaled
        qreal ratio;
    };
    // Only the shipped pair draws red at scale 2, with ratio 2. A replaced named file, an unmarked
    // companion, a mark for another picture, or a companion three times the size all draw the
    // named file instead, at ratio 1. The wrong-size case is tried as jpg only.
    const Case cases[] = {
        {"the shipped pair", "jpg", false, Mark::Matching, 2, "red", 2},
        {"the player's own picture", "jpg", true, Mark::Matching, 2, "green", 1},
        {"an unmarked companion", "jpg", false, Mark::None, 2, "blue", 1},
        {"the mark of another picture", "jpg", false, Mark::OtherPicture, 2, "blue", 1},
        {"a marked companion of the wrong size", "jpg", false, Mark::Matching, 3, "blue", 1},
        {"the shipped pair", "ico", false, Mark::Matching, 2, "red", 2},
        {"the player's own picture", "ico", true, Mark::Matching, 2, "green", 1},
        {"an unmarked companion", "ico", false, Mark::None, 2, "blue", 1},
        {"the mark of another picture", "ico", false, Mark::OtherPicture, 2, "blue", 1},
    };
    const QSize side(32, 32);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " (" + c.format + ")");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Splash.") + QLatin1String(c.format));
        // Each format encodes its own blue, green and red files, and the mark is taken from
        // exactly those bytes. The player's green file of the same size therefore does not match
        // it.
        const QByteArray shipped = fileBytes(filled(side, Qt::blue), c.format);
        const QByteArray players = fileBytes(filled(side, Qt::green), c.format);
        const QByteArray companion = fileBytes(filled(side * c.companionFactor, Qt::red), c.format);
        QByteArray mark;
        if (c.mark == Mark::Matching)
            mark = PictureCompanion::markOf(shipped);
        else if (c.mark == Mark::OtherPicture)
            mark = PictureCompanion::markOf(fileBytes(filled(side, Qt::yellow), c.format));
        // withMark must yield bytes in both formats; an empty result stops the case.
        const QByteArray marked = mark.isEmpty() ? companion : PictureCompanion::withMark(companion, c.format, mark);
        ASSERT_FALSE(marked.isEmpty());
        ASSERT_TRUE(writeBytes(path, c.playersOwn ? players : shipped));
        // The companion goes where PictureCompanion::pathFor puts it for the named file.
        ASSERT_TRUE(writeBytes(PictureCompanion::pathFor(path), marked));

        // Scale 2 asks for the sharp version, while picture.size() stays 32 by 32 either way.
        const Picture picture = LoadPicture(path, 2);
        EXPECT_EQ(picture.size(), side); // the named file's own size, whichever draws it
        EXPECT_STREQ(whichColour(picture.natural().toImage()), c.shown);
        EXPECT_DOUBLE_EQ(picture.natural().devicePixelRatio(), c.ratio);
        EXPECT_STREQ(whichColour(picture.cursor(2).pixmap().toImage()), c.shown);
        // At scale 1 the named file is drawn, companion or not.
        EXPECT_STREQ(whichColour(LoadPicture(path, 1).natural().toImage()), c.playersOwn ? "green" : "blue");
    }
}

TEST(PictureScale, AMarkedCompanionIsStillAnOrdinaryPictureFile)
{
    for (const char *format : {"jpg", "ico"}) {
        const QImage red = filled(QSize(64, 48), Qt::red);
        const QByteArray plain = fileBytes(red, format);
        const QByteArray mark = PictureCompanion::markOf(QByteArray("the picture's bytes"));
        const QByteArray marked = PictureCompanion::withMark(plain, format, mark);
        // Marking adds exactly the mark's bytes, plus four more for jpg. The result still decodes
        // as the same red image, markIn finds that mark, and it finds nothing in the unmarked
        // file.
        EXPECT_EQ(marked.size(), plain.size() + mark.size() + (QByteArray(format) == "jpg" ? 4 : 0)) << format;
        const QImage decoded = QImage::fromData(marked, format);
        EXPECT_EQ(decoded.size(), red.size()) << format;
        EXPECT_STREQ(whichColour(decoded), "red") << format;
        EXPECT_EQ(PictureCompanion::markIn(marked, format), mark) << format;
        EXPECT_TRUE(PictureCompanion::markIn(plain, format).isEmpty()) << format;
    }
    // A JPEG keeps its JFIF segment first, the mark after it.
    const QByteArray jpeg = fileBytes(filled(QSize(8, 8), Qt::red), "jpg");
    const QByteArray marked = PictureCompanion::withMark(jpeg, "jpg", PictureCompanion::markOf(jpeg));
    // After the two-byte start marker, the first segment's marker and its two-byte length, offset
    // 6 holds the JFIF identifier. So the mark has to be inserted after that segment.
    EXPECT_EQ(marked.mid(6, 4), QByteArray("JFIF"));
}

} // namespace
