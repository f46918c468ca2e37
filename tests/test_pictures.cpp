// Pictures: what a failed load says, and how many stretched versions of a
// picture are kept.
#include "tests/Fixture.h"
#include "tests/OsHelpers.h"
#include "toolkit/Picture.h"

#include <QDir>
#include <QImage>

#include <sys/stat.h>

namespace {

using PicturesTest = ProgramTest;

int errorOf(const std::function<void()> &f, QString *message)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        *message = e.message();
        return e.number();
    }
    return 0;
}

TEST_F(PicturesTest, AFailedLoadNamesThePictureAndWhatWentWrong)
{
    const QString images = path(QStringLiteral("Images"));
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
    const Case cases[] = {{"Apple.jpg", 0},
                          {"Missing.jpg", Err::FileNotFound},
                          {"Text.jpg", Err::InvalidPicture},
                          {"Folder.jpg", Err::PathFileAccess},
                          {"Pipe.jpg", Err::PathFileAccess}}; // never opened: it would wait for ever
    for (const Case &c : cases) {
        const QString file = images + u'/' + QLatin1String(c.name);
        QString message;
        EXPECT_EQ(errorOf([&] { LoadPicture(file); }, &message), c.error) << c.name;
        if (c.error) {
            EXPECT_TRUE(message.endsWith(QDir::toNativeSeparators(file))) << message.toStdString();
        }
    }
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
    const StepResult readable = asOrdinaryUser([&] { LoadPicture(apple); });
    if (!readable.ran)
        GTEST_SKIP() << "cannot run a step as an ordinary user here";
    EXPECT_EQ(readable.error, 0) << readable.message.toStdString();

    ::chmod(QFile::encodeName(apple).constData(), 0000);
    const StepResult unreadable = asOrdinaryUser([&] { LoadPicture(apple); });
    EXPECT_EQ(unreadable.error, Err::PathFileAccess);
    EXPECT_TRUE(unreadable.message.endsWith(QDir::toNativeSeparators(apple))) << unreadable.message.toStdString();

    ::chmod(QFile::encodeName(apple).constData(), 0644);
    ::chmod(QFile::encodeName(images).constData(), 0644); // listed, not searchable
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
    const Picture shared = picture; // a control showing the same picture
    // Dragging a preview through 400 sizes.
    for (int i = 0; i < 400; ++i) {
        const QPixmap drawn = shared.scaled(QSize(50 + i % 97, 60 + i));
        EXPECT_EQ(drawn.size(), QSize(50 + i % 97, 60 + i));
    }
    EXPECT_EQ(picture.scaledKept(), Picture::ScaledKept);

    // Sizes in use stay made: the game's, the loader's and the preview's.
    const QSize sizes[] = {QSize(60, 57), QSize(145, 137), QSize(100, 120)};
    for (const QSize &size : sizes)
        picture.scaled(size);
    for (const QSize &size : sizes)
        EXPECT_EQ(picture.scaled(size).cacheKey(), shared.scaled(size).cacheKey()) << size.width();
    EXPECT_LE(picture.scaledKept(), Picture::ScaledKept);
}

} // namespace
