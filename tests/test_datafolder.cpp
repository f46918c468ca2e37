#include "core/DataFiles.h"
#include "core/DataFolder.h"
#include "core/InstallLayout.h"
#include "tests/Fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace mdlMain;

const QByteArray ShippedWidths = "\"Line1\r\n735\r\n";
const QByteArray ShippedHeights = "\"Line1\r\n615\r\n";

// A machine in a scratch folder: a program folder, the shipped size files
// of an installed game, and the player's data home.
class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        places.programFolder = at(QStringLiteral("usr/lib/zumbel"));
        places.shippedFiles = at(QStringLiteral("usr/share/zumbel/Files"));
        places.playerDataHome = at(QStringLiteral("home/player/.local/share"));
        places.canWrite = [this](const QString &folder) { return !readOnly.contains(QDir::cleanPath(folder)); };
    }

    QString at(const QString &relative) const { return QDir::cleanPath(root.path() + u'/' + relative); }
    QString programFiles() const { return places.programFolder + QStringLiteral("/Files"); }
    QString playerFiles() const { return places.playerDataHome + QStringLiteral("/zumbel/Files"); }

    static void put(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    static QByteArray bytesOf(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    void ship(const QString &folder)
    {
        put(folder + QStringLiteral("/ImageWidths"), ShippedWidths);
        put(folder + QStringLiteral("/ImageHeights"), ShippedHeights);
    }

    QTemporaryDir root;
    DataFolder::Places places;
    QStringList readOnly;
};

TEST_F(DataFolderTest, AWritableFilesFolderBesideTheProgramStaysWhereItIs)
{
    ship(programFiles());
    ship(places.shippedFiles);
    EXPECT_EQ(DataFolder::Choose(places), programFiles());
    EXPECT_FALSE(QFileInfo::exists(playerFiles())); // nothing made for the player
}

TEST_F(DataFolderTest, AnInstalledGameKeepsThemInThePlayersFolderSeededOnce)
{
    ship(places.shippedFiles);
    ASSERT_EQ(DataFolder::Choose(places), playerFiles());
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageWidths")), ShippedWidths);
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageHeights")), ShippedHeights);
    EXPECT_FALSE(QFileInfo::exists(playerFiles() + QStringLiteral("/Lives"))); // made by the start, not here

    // The player's own sizes and settings survive the next start and an
    // upgrade that ships other sizes.
    put(playerFiles() + QStringLiteral("/ImageWidths"), "\"Line1\r\n501\r\n");
    put(playerFiles() + QStringLiteral("/Lives"), "5\r\n");
    put(places.shippedFiles + QStringLiteral("/ImageWidths"), "\"Line1\r\n999\r\n");
    QFile::remove(playerFiles() + QStringLiteral("/ImageHeights"));
    ASSERT_EQ(DataFolder::Choose(places), playerFiles());
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageWidths")), QByteArray("\"Line1\r\n501\r\n"));
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/Lives")), QByteArray("5\r\n"));
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageHeights")), ShippedHeights); // a missing one comes back
    EXPECT_FALSE(QFileInfo::exists(programFiles()));
}

TEST_F(DataFolderTest, AReadOnlyFilesFolderOfTheProgramSeedsThePlayersFolder)
{
    ship(programFiles());
    put(programFiles() + QStringLiteral("/Lives"), "5\r\n");
    put(programFiles() + QStringLiteral("/LowScore"), "120\r\n");
    QFile::setPermissions(programFiles() + QStringLiteral("/ImageWidths"), QFile::ReadOwner | QFile::ReadOther);
    readOnly << programFiles();
    ASSERT_EQ(DataFolder::Choose(places), playerFiles());
    const QString copy = playerFiles() + QStringLiteral("/ImageWidths");
    EXPECT_EQ(bytesOf(copy), ShippedWidths);
    EXPECT_TRUE(QFile::permissions(copy) & QFile::WriteOwner); // the player may save the copy
    // The player's lives and record come along, so a read-only copy of the
    // game keeps them.
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/Lives")), QByteArray("5\r\n"));
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/LowScore")), QByteArray("120\r\n"));
}

TEST_F(DataFolderTest, WithNothingShippedAMissingFilesFolderIsStillReportedUnderItsOwnName)
{
    EXPECT_EQ(DataFolder::Choose(places), programFiles());
    EXPECT_FALSE(QFileInfo::exists(playerFiles()));
}

TEST_F(DataFolderTest, APlayersFolderThatCannotBeMadeIsNamedByTheFirstFileError)
{
    ship(places.shippedFiles);
    put(places.playerDataHome + QStringLiteral("/zumbel"), "a file in the way");
    ASSERT_EQ(DataFolder::Choose(places), playerFiles());
    mdlMain::reset();
    WidthsFile = playerFiles() + QStringLiteral("/ImageWidths");
    try {
        DataFiles::CreateDataFiles();
        FAIL() << "no error";
    } catch (const RuntimeError &error) {
        EXPECT_EQ(error.number(), Err::PathNotFound);
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(playerFiles() + QStringLiteral("/ImageWidths"))))
            << error.message().toStdString();
    }
}

TEST_F(DataFolderTest, ThisRunFindsTheInstalledSizeFilesAndTheXdgDataHome)
{
    const QString program = at(QStringLiteral("a/b/c/d/e/lib/zumbel"));
    const QString shipped = QDir::cleanPath(program + u'/' + QLatin1String(InstallLayout::ShippedFilesFromProgram));
    ASSERT_TRUE(shipped.startsWith(root.path())) << shipped.toStdString();
    ship(shipped);
    QDir().mkpath(program);
    Program::setFolder(program);
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", places.playerDataHome.toLocal8Bit());
    const DataFolder::Places run = DataFolder::ThisRun();
    EXPECT_EQ(run.programFolder, program);
    EXPECT_EQ(run.shippedFiles, shipped);
    EXPECT_EQ(run.playerDataHome, places.playerDataHome);
    EXPECT_EQ(DataFolder::Choose(run), playerFiles());
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageHeights")), ShippedHeights);
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    Program::setFolder(QString());
}

} // namespace
