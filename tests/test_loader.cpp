/*
 * Tests for the loader's start. SetUp writes an 8×8 JPEG for every picture the game reads, plus a
 * transparent ICO cursor, into Images. start() then runs frmLoading().Load() with a hook on the
 * fake's event processing that records the progress image's rectangle and picture. The tests check
 * the files written under Files, the time spent on the fake clock, which windows end up shown, and
 * that errors end the program with ProgramEnded through Program::Dispatch. InstalledLoaderTest
 * moves the pictures into a program folder, writes the shipped size files and points XDG_DATA_HOME
 * at a temporary home, which TearDown restores.
 */
#include "core/InstallLayout.h"
#include "core/ObjectKinds.h"
#include "frontend/frmLoading.h"
#include "frontend/frmSplash.h"
#include "game/frmZumbel.h"
#include "tests/Fixture.h"
#include "tests/OsHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <vector>

namespace {

using namespace mdlMain;

// Every JPEG picture of the game.
std::vector<const char *> pictures()
{
    // The order is the kinds in table order, then the stage files, the splash and the donut bowl.
    std::vector<const char *> files;
    for (const ObjectKind &kind : ObjectKinds::Table)
        files.push_back(kind.pictureFile);
    files.insert(files.end(), std::begin(Catalogue::StageFiles), std::end(Catalogue::StageFiles));
    files.push_back(Catalogue::SplashFile);
    files.push_back(Catalogue::DonutBowlFile);
    return files;
}

class LoaderTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        QDir(folder.path()).mkdir(QStringLiteral("Images"));
        // Each picture's hue is 13 above the one before, so pictures differ in colour and a step's
        // picture can be told apart from the apple or the apricot.
        int hue = 0;
        for (const char *name : pictures()) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(hue += 13, 255, 255));
            ASSERT_TRUE(image.save(path(QStringLiteral("Images/%1").arg(QLatin1String(name))), "JPEG"));
        }
        QImage cursor(32, 32, QImage::Format_ARGB32);
        cursor.fill(Qt::transparent);
        // The cursor is saved as ICO; the first test checks that the game window's mouse icon is
        // not null after the start.
        ASSERT_TRUE(cursor.save(path(QStringLiteral("Images/%1").arg(QLatin1String(Catalogue::CursorFile))), "ICO"));
    }

    struct Step {
        QRectF rect;
        QImage picture;
    };
    // Runs the start, noting the progress image at every step's wait.
    std::vector<Step> start()
    {
        std::vector<Step> steps;
        // A record is taken only while the loading window is loaded and the sleep count is a
        // multiple of ten. The tests expect this to give exactly one record per kind.
        fake->onProcessEvents = [&] {
            if (!frmLoading().isLoaded() || fake->sleeps.size() % 10 != 0)
                return;
            const Image &progress = frmLoading().ui().imgObjectLoader;
            steps.push_back({QRectF(progress.Left(), progress.Top(), progress.Width(), progress.Height()),
                             progress.picture().image()});
        };
        frmLoading().Load();
        // settle() runs the events still pending after Load returns, so the windows reach their
        // final state.
        settle();
        return steps;
    }
};

TEST_F(LoaderTest, AFirstStartWithAnEmptyFilesFolder)
{
    // The leftover of a killed save must give way to a fresh Lives of "3", while the player's
    // Lives.k1LLed is kept untouched.
    ASSERT_TRUE(killedSave(path(QStringLiteral("Files/Lives")))); // what a save cut short by a kill left
    writeFile(QStringLiteral("Files/Lives.k1LLed"), "5\r\n");     // the player's own
    const std::uint32_t before = fake->clock;
    const std::vector<Step> steps = start();
    EXPECT_EQ(QDir(path(QStringLiteral("Files"))).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({QStringLiteral("ImageHeights"), QStringLiteral("ImageWidths"), QStringLiteral("Lives"),
                           QStringLiteral("Lives.k1LLed"), QStringLiteral("LowScore")}));
    // The loader waits 100 ms per kind, so with KindCount kinds the fake clock must advance by
    // exactly 100 × KindCount.
    EXPECT_EQ(fake->clock - before, 100u * KindCount); // a step of 100 ms for each kind
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(KindCount));
    for (const Step &s : steps)
        EXPECT_EQ(s.rect.size(), QSizeF(0, 0)); // nothing to see at size 0
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("3\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("Files/LowScore")), QByteArray("999\r\n"));
    // A missing ImageWidths is created empty, which leaves every progress rectangle at size 0.
    EXPECT_EQ(readFile(QStringLiteral("Files/ImageWidths")), QByteArray());
    EXPECT_FLOAT_EQ(BombChance, 0.1f);
    EXPECT_FALSE(CheatActive);
    EXPECT_FALSE(PlayerWon);
    EXPECT_EQ(LivesFile, path(QStringLiteral("Files/Lives")));

    EXPECT_FALSE(frmLoading().isLoaded());
    EXPECT_TRUE(frmSplash().isVisible());
    EXPECT_FALSE(frmSplash().picture().isNull());
    EXPECT_TRUE(frmZumbel().isLoaded());
    EXPECT_FALSE(frmZumbel().isVisible());
    for (int i = 0; i < FrmZumbelControls::SourceCount; ++i)
        EXPECT_FALSE(frmZumbel().ui().sourceImage(i).picture().isNull()) << i;
    EXPECT_EQ(frmZumbel().mousePointer(), 99);
    EXPECT_FALSE(frmZumbel().mouseIcon().isNull());
}

TEST_F(LoaderTest, EveryStepDrawsAtTheAppleSizePlacedByTheApricotSize)
{
    // Each size file has a quoted first line and then one number per size index. Every step must
    // draw at the first pair, 900 × 800, and keep the top-left of the first step.
    writeFile(QStringLiteral("Files/ImageWidths"), "\"Line1\r\n900\r\n600\r\n");
    writeFile(QStringLiteral("Files/ImageHeights"), "\"Line1\r\n800\r\n400\r\n");
    const std::vector<Step> steps = start();
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(KindCount));
    for (const Step &s : steps) {
        EXPECT_EQ(s.rect.size(), QSizeF(900, 800));
        EXPECT_EQ(s.rect.topLeft(), steps[0].rect.topLeft());
    }
    // The second step still shows the apple; the apricot is never shown.
    EXPECT_EQ(steps[1].picture, steps[0].picture);
    const QImage apricot = frmZumbel().ui().imgApricot.picture().image();
    for (const Step &s : steps)
        EXPECT_NE(s.picture, apricot);
    // The last step shows the kind read last, the bomb.
    const int last = ObjectKinds::sizeIndexOfLoadPlace(KindCount);
    EXPECT_EQ(steps.back().picture, frmZumbel().ui().kindImage(last).picture().image());
}

TEST_F(LoaderTest, TheLoaderIgnoresTheWindowManagersCloseRequest)
{
    Qt::WindowFlags flags;
    bool asked = false;
    fake->onProcessEvents = [&] {
        // With ten sleeps per step, a count of 30 falls in the third step. The request is sent
        // only once.
        if (asked || fake->sleeps.size() < 30)
            return;
        asked = true; // Alt+F4 during the third step
        flags = frmLoading().window().windowFlags();
        QCloseEvent request;
        QCoreApplication::sendEvent(&frmLoading().window(), &request);
        EXPECT_TRUE(frmLoading().isVisible());
    };
    const std::uint32_t before = fake->clock;
    frmLoading().Load();
    settle();
    EXPECT_TRUE(asked);
    // An unchanged total of 100 ms per kind shows the close request neither restarted nor cut
    // short the loading.
    EXPECT_EQ(fake->clock - before, 100u * KindCount); // the start ran once, to its end
    EXPECT_FALSE(frmLoading().isLoaded());
    EXPECT_TRUE(frmSplash().isVisible());
    EXPECT_FALSE(frmLoading().hasControlBox());
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(LoaderTest, AMissingPictureEndsTheStartWithAnErrorNamingIt)
{
    // Only Lemon.jpg is removed, so the single error must name that file.
    QFile::remove(path(QStringLiteral("Images/Lemon.jpg")));
    EXPECT_THROW(Program::Dispatch([this] { start(); }), ProgramEnded);
    ASSERT_EQ(fake->errors.size(), 1);
    EXPECT_TRUE(fake->errors[0].contains(QStringLiteral("Lemon.jpg")));
    EXPECT_FALSE(frmSplash().isVisible());
}

TEST_F(LoaderTest, ABadLivesFileEndsTheStartBeforeAnyOtherWindow)
{
    writeFile(QStringLiteral("Files/Lives"), "3\r\n\r\n");
    EXPECT_THROW(Program::Dispatch([this] { start(); }), ProgramEnded);
    ASSERT_EQ(fake->errors.size(), 1);
    EXPECT_TRUE(fake->errors[0].contains(QStringLiteral("Type mismatch")));
    EXPECT_TRUE(fake->errors[0].contains(QStringLiteral("Lives, line 2")));
    EXPECT_FALSE(frmSplash().isVisible());
    EXPECT_FALSE(frmZumbel().isVisible());
}

// An installed game: the program and its pictures in a folder the player
// does not own, no Files/ beside it, the shipped size files under the shared
// data, and the player's data home set.
class InstalledLoaderTest : public LoaderTest
{
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        program = path(QStringLiteral("usr/x/y/lib/zumbel"));
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QDir().rename(path(QStringLiteral("Images")), program + QStringLiteral("/Images")));
        ASSERT_TRUE(QDir(path(QStringLiteral("Files"))).removeRecursively());
        // The shipped folder is found from the program folder through a relative path. The
        // assertion keeps the writes inside the temporary folder.
        const QString shipped = QDir::cleanPath(program + u'/' + QLatin1String(InstallLayout::ShippedFilesFromProgram));
        ASSERT_TRUE(shipped.startsWith(folder.path()));
        QDir().mkpath(shipped);
        for (const char *name : {"ImageWidths", "ImageHeights"}) {
            QFile file(shipped + u'/' + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("\"Line1\r\n735\r\n615\r\n");
        }
        Program::setFolder(program);
        // The variable's set state and its value are both saved, so TearDown can either restore
        // the value or unset the variable.
        wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(QStringLiteral("home")).toLocal8Bit());
        // The player's files are expected under home/zumbel/Files, beneath the XDG_DATA_HOME set
        // above.
        playerFiles = path(QStringLiteral("home/zumbel/Files"));
    }
    void TearDown() override
    {
        if (wasSet)
            qputenv("XDG_DATA_HOME", saved);
        else
            qunsetenv("XDG_DATA_HOME");
        LoaderTest::TearDown();
    }

    QString program;
    QString playerFiles;
    bool wasSet = false;
    QByteArray saved;
};

TEST_F(InstalledLoaderTest, TheFirstStartMakesAndFillsThePlayersFolder)
{
    start();
    EXPECT_EQ(LivesFile, playerFiles + QStringLiteral("/Lives"));
    EXPECT_EQ(LowScoreFile, playerFiles + QStringLiteral("/LowScore"));
    EXPECT_EQ(readFile(QStringLiteral("home/zumbel/Files/Lives")), QByteArray("3\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("home/zumbel/Files/LowScore")), QByteArray("999\r\n"));
    // 735 and 615 come from the shipped size files, since no player copy exists yet.
    EXPECT_EQ(ObjectSizes(0).Width, 735);
    EXPECT_EQ(ObjectSizes(1).Height, 615);
    EXPECT_TRUE(frmSplash().isVisible());
    // The program folder must stay unwritten; no Files folder may appear beside it.
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Files")));
}

TEST_F(InstalledLoaderTest, AnErrorNamesTheFileInThePlayersFolder)
{
    QDir().mkpath(playerFiles);
    writeFile(QStringLiteral("home/zumbel/Files/Lives"), "three\r\n");
    EXPECT_THROW(Program::Dispatch([this] { start(); }), ProgramEnded);
    ASSERT_EQ(fake->errors.size(), 1);
    // The message must carry the full path in the player's folder. On failure the stream output
    // shows the actual text.
    EXPECT_TRUE(fake->errors[0].contains(playerFiles + QStringLiteral("/Lives, line 1")))
        << fake->errors[0].toStdString();
}

} // namespace
