// Pictures: what a failed load says, and how many stretched versions of a
// picture are kept.
#include "tests/Fixture.h"
#include "tests/OsHelpers.h"
#include "toolkit/Form.h"
#include "toolkit/Picture.h"
#include "toolkit/Program.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>

namespace {

using PicturesTest = ProgramTest;

// A solid 64 by 48 RGB32 image, with no alpha.
QImage filled(QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A window with two stretched images side by side.
struct TwoImages {
    // Both images are 600 wide and 900 apart, and each stretches its picture to fill itself, so
    // each draws a scaled version.
    explicit TwoImages(ClientArea &area) : left(area), right(area)
    {
        left.Move(0, 0, 600, 600);
        right.Move(900, 0, 600, 600);
        left.setStretch(true);
        right.setStretch(true);
    }
    Image left, right;
};

class TwoImagesForm : public FormOf<TwoImages>
{
protected:
    // A 3000 by 2000 client area, so both images lie inside the window.
    WindowDesign design() const override
    {
        WindowDesign d;
        d.caption = QStringLiteral("Pictures");
        d.clientWidth = 3000;
        d.clientHeight = 2000;
        return d;
    }
};

TEST_F(PicturesTest, AFailedLoadNamesThePictureAndWhatWentWrong)
{
    const QString images = path(QStringLiteral("Images"));
    // Three troubles sit beside a readable Apple.jpg: a folder named like a picture, a text file
    // with a jpg name, and a named pipe. Missing.jpg is simply never made.
    ASSERT_TRUE(QDir().mkpath(images + QStringLiteral("/Folder.jpg")));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(images + QStringLiteral("/Apple.jpg")));
    writeFile(QStringLiteral("Images/Text.jpg"), "not a picture");
    ASSERT_EQ(::mkfifo(QFile::encodeName(images + QStringLiteral("/Pipe.jpg")).constData(), 0644), 0);

    struct Case {
        const char *name;
        int error;
    };
    // Each failure maps to an error of its own: the missing file to FileNotFound, bytes that do
    // not decode to InvalidPicture, and both the folder and the pipe to PathFileAccess.
    const Case cases[] = {{"Apple.jpg", 0},
                          {"Missing.jpg", Err::FileNotFound},
                          {"Text.jpg", Err::InvalidPicture},
                          {"Folder.jpg", Err::PathFileAccess},
                          {"Pipe.jpg", Err::PathFileAccess}}; // never opened: it would wait for ever
    for (const Case &c : cases) {
        const QString file = images + u'/' + QLatin1String(c.name);
        QString message;
        EXPECT_EQ(errorOf([&] { LoadPicture(file); }, &message), c.error) << c.name;
        // For each failure the message must end with the file's path in the platform's separators.
        if (c.error) {
            EXPECT_TRUE(message.endsWith(QDir::toNativeSeparators(file))) << message.toStdString();
        }
    }
}

TEST_F(PicturesTest, APictureKeepsItsFilesBytesWhenTheyAreFewerThanItsPixels)
{
    const QString images = path(QStringLiteral("Images"));
    ASSERT_TRUE(QDir().mkpath(images));
    QImage gradient(320, 320, QImage::Format_RGB32);
    // A smooth gradient compresses well, so the jpg is far smaller than the 320 × 320 × 4 = 409600
    // bytes of pixels.
    for (int y = 0; y < gradient.height(); ++y) {
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x * 255 / 319, y * 255 / 319, 128));
    }
    const QString jpeg = images + QStringLiteral("/Apple.jpg");
    ASSERT_TRUE(gradient.save(jpeg));
    // The same picture with a long tail after its end: the file is larger
    // than the pixels, which are then kept instead.
    const QString padded = images + QStringLiteral("/Pear.jpg");
    // Pear.jpg gets twice the image's byte count of zeros after the jpg data. The picture decodes
    // the same, but the file now outweighs its pixels.
    ASSERT_TRUE(QFile::copy(jpeg, padded));
    {
        QFile tail(padded);
        ASSERT_TRUE(tail.open(QIODevice::Append));
        tail.write(QByteArray(gradient.sizeInBytes() * 2, '\0'));
    }
    const QImage fromFile = QImage(jpeg).convertToFormat(QImage::Format_RGB32);

    const Picture small = LoadPicture(jpeg);
    // sourceBytes is the smaller of the two sizes: the plain file's own size here, and the 409600
    // pixel bytes for the padded one.
    EXPECT_EQ(small.sourceBytes(), QFileInfo(jpeg).size());
    EXPECT_LT(small.sourceBytes(), gradient.sizeInBytes() / 4);
    const Picture large = LoadPicture(padded);
    EXPECT_EQ(large.sourceBytes(), gradient.sizeInBytes());
    for (const Picture &picture : {small, large}) {
        EXPECT_EQ(picture.size(), QSize(320, 320));
        // Either way the image equals the jpg decoded directly, and scaling to 160 by 160 works.
        EXPECT_EQ(picture.image().convertToFormat(QImage::Format_RGB32), fromFile);
        EXPECT_EQ(picture.scaled(QSize(160, 160)).size(), QSize(160, 160));
    }
}

TEST_F(PicturesTest, AStretchedVersionIsLetGoOfOnceNoImageShowsIt)
{
    const Picture apple(filled(Qt::red)), pear(filled(Qt::green));
    TwoImagesForm &form = Program::form<TwoImagesForm>();
    TwoImages &images = form.ui();
    // grab() renders the window, which is when each stretched image draws its picture at its own
    // size.
    const auto paint = [&] { form.window().grab(); };
    images.left.setPicture(apple);
    images.right.setPicture(apple);
    paint();
    EXPECT_EQ(apple.scaledKept(), 1); // one size for both

    // The bowl row moving on: the picture shown before stays made while
    // another image still shows it.
    images.left.setPicture(pear);
    paint();
    EXPECT_EQ(apple.scaledKept(), 1);
    // Once no image shows apple any more, painting lets go of its stretched version.
    images.right.setPicture(pear);
    paint();
    EXPECT_EQ(apple.scaledKept(), 0);
    EXPECT_EQ(pear.scaledKept(), 1);

    // Shown at another size, the size no image shows any more goes.
    images.right.setWidth(900);
    // Right is now 900 wide and left still 600, so pear keeps one version for each size.
    paint();
    EXPECT_EQ(pear.scaledKept(), 2); // the left image still shows the first
    images.left.setWidth(900);
    paint();
    EXPECT_EQ(pear.scaledKept(), 1);

    // Unloading the form lets go of the last version as well.
    form.Unload();
    settle();
    EXPECT_EQ(pear.scaledKept(), 0);
}

TEST_F(PicturesTest, APictureThatMayNotBeReadOrReachedIsAnAccessError)
{
    const QString images = path(QStringLiteral("Images"));
    ASSERT_TRUE(QDir().mkpath(images));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString apple = images + QStringLiteral("/Apple.jpg");
    ASSERT_TRUE(red.save(apple));
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    ::chmod(QFile::encodeName(images).constData(), 0755);

    ::chmod(QFile::encodeName(apple).constData(), 0644);
    // The load runs through asOrdinaryUser so that the modes set above decide access. Where that
    // is not possible, ran is false and the test skips.
    const StepResult readable = asOrdinaryUser([&] { LoadPicture(apple); });
    if (!readable.ran)
        GTEST_SKIP() << "cannot run a step as an ordinary user here";
    EXPECT_EQ(readable.error, 0) << readable.message.toStdString();

    ::chmod(QFile::encodeName(apple).constData(), 0000);
    // With mode 0000 on the file, the load fails with an access error that names the file.
    const StepResult unreadable = asOrdinaryUser([&] { LoadPicture(apple); });
    EXPECT_EQ(unreadable.error, Err::PathFileAccess);
    EXPECT_TRUE(unreadable.message.endsWith(QDir::toNativeSeparators(apple))) << unreadable.message.toStdString();

    ::chmod(QFile::encodeName(apple).constData(), 0644);
    ::chmod(QFile::encodeName(images).constData(), 0644); // listed, not searchable
    // At 0644 the folder can be listed but not searched, so reaching the file fails with the same
    // error.
    const StepResult unsearchable = asOrdinaryUser([&] { LoadPicture(apple); });
    EXPECT_EQ(unsearchable.error, Err::PathFileAccess);
    EXPECT_TRUE(unsearchable.message.endsWith(QDir::toNativeSeparators(apple))) << unsearchable.message.toStdString();
    ::chmod(QFile::encodeName(images).constData(), 0755);
}

TEST_F(PicturesTest, OnlyTheLastFewStretchedSizesAreKept)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const Picture picture(image);
    // A copy of the picture; the checks below show that drawing through it fills the same kept set
    // that picture reports.
    const Picture shared = picture; // a control showing the same picture
    // Dragging a preview through 400 sizes.
    for (int i = 0; i < 400; ++i) {
        // 400 different sizes, with widths cycling through 97 values and every height new, so each
        // call asks for a size not made before.
        const QPixmap drawn = shared.scaled(QSize(50 + i % 97, 60 + i));
        EXPECT_EQ(drawn.size(), QSize(50 + i % 97, 60 + i));
    }
    // However many sizes were asked for, at most ScaledKept versions are kept.
    EXPECT_EQ(picture.scaledKept(), Picture::ScaledKept);

    // Sizes in use stay made: the game's, the loader's and the preview's.
    const QSize sizes[] = {QSize(60, 57), QSize(145, 137), QSize(100, 120)};
    for (const QSize &size : sizes)
        picture.scaled(size);
    // Sizes drawn just now are still kept, so the copy gets the very same pixmap for each of the
    // three.
    for (const QSize &size : sizes)
        EXPECT_EQ(picture.scaled(size).cacheKey(), shared.scaled(size).cacheKey()) << size.width();
    EXPECT_LE(picture.scaledKept(), Picture::ScaledKept);
}

} // namespace
