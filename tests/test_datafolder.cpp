/*
 * Tests how DataFolder::Choose decides where the game's size and settings files live, on a fake
 * machine built inside a temporary directory: a program folder, an installed copy of the shipped
 * size files, and the player's data home. The fixture's Places carries those three paths and a
 * canWrite hook that rejects any path listed in readOnly, so writability is staged without real
 * permissions. Each test ships files, calls Choose, and checks which folder came back and which
 * files were copied, kept or left absent. Later tests cover ThisRun's discovery of the paths, file
 * modes under the umask, two processes seeding at once, full disks and Program::folderOfFile.
 */
#include "core/DataFiles.h"
#include "core/DataFolder.h"
#include "core/InstallLayout.h"
#include "tests/Fixture.h"
#include "tests/OsHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace mdlMain;

// Tests compare copies byte for byte against these, so seeding must keep the bytes, including the
// CR LF endings.
const QByteArray ShippedWidths = "\"Line1\r\n735\r\n";
const QByteArray ShippedHeights = "\"Line1\r\n615\r\n";

// A machine in a scratch folder: a program folder, the shipped size files
// of an installed game, and the player's data home.
class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to create its folder; stopping here keeps every test's writes
        // inside the scratch root.
        ASSERT_TRUE(root.isValid());
        // The default machine sits directly under the root; looping tests call placeUnder again
        // with "1/", "2/" and so on so each round starts with empty folders.
        placeUnder(QString());
        // Writability comes only from the readOnly list, compared after cleanPath, so entries must
        // be cleaned paths such as those from at() and programFiles(); the files' real permission
        // bits do not affect this hook.
        places.canWrite = [this](const QString &path) { return !readOnly.contains(QDir::cleanPath(path)); };
    }

    // The machine under a folder of the scratch root ("" for the root, else
    // ending in "/").
    void placeUnder(const QString &base)
    {
        places.programFolder = at(base + QStringLiteral("usr/lib/zumbel"));
        places.shippedFiles = at(base + QStringLiteral("usr/share/zumbel/Files"));
        places.playerDataHome = at(base + QStringLiteral("home/player/.local/share"));
    }

    // cleanPath removes the doubled slash an empty base would leave, so these paths compare equal
    // to the cleaned paths Choose returns.
    QString at(const QString &relative) const { return QDir::cleanPath(root.path() + u'/' + relative); }
    QString programFiles() const { return places.programFolder + QStringLiteral("/Files"); }
    // The folder a seeded copy is expected in: the program's own subfolder of the data home, then
    // Files.
    QString playerFiles() const { return places.playerDataHome + QStringLiteral("/zumbel/Files"); }

    // Makes the parent folders first so a test can write into a folder that does not exist yet;
    // the ASSERT on open returns only from this helper, not from the calling test.
    static void put(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    // A missing or unreadable file reads as "<missing>", a value no file written here holds, so a
    // check on an absent file fails with a readable value.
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

    // Owns the scratch tree and removes it when the fixture is destroyed.
    QTemporaryDir root;
    DataFolder::Places places;
    // Cleaned paths that the canWrite hook reports as not writable.
    QStringList readOnly;
};

// Both the program's Files folder and the installed copy hold the size files and nothing is
// read-only, so Choose keeps the folder beside the program and makes nothing in the data home.
TEST_F(DataFolderTest, AWritableFilesFolderBesideTheProgramStaysWhereItIs)
{
    ship(programFiles());
    ship(places.shippedFiles);
    EXPECT_EQ(DataFolder::Choose(places), programFiles());
    EXPECT_FALSE(QFileInfo::exists(playerFiles())); // nothing made for the player
}

// Only the installed copy exists, so Choose fills the player's folder from it; Choose copies the
// size files only and leaves Lives for the game's start.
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
    // Second start after an edit, a new setting and an upgrade: the player's ImageWidths differs
    // from the newly shipped 999 and ImageHeights is removed, so only the missing file may be
    // copied and existing ones must stay untouched.
    put(playerFiles() + QStringLiteral("/Lives"), "5\r\n");
    put(places.shippedFiles + QStringLiteral("/ImageWidths"), "\"Line1\r\n999\r\n");
    QFile::remove(playerFiles() + QStringLiteral("/ImageHeights"));
    ASSERT_EQ(DataFolder::Choose(places), playerFiles());
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageWidths")), QByteArray("\"Line1\r\n501\r\n"));
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/Lives")), QByteArray("5\r\n"));
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageHeights")), ShippedHeights); // a missing one comes back
    // Choosing the player's folder never creates the Files folder beside the program.
    EXPECT_FALSE(QFileInfo::exists(programFiles()));
}

// The Files folder is read-only but none of its files is listed, and all four files exist, so the
// folder can still be used as it stands.
TEST_F(DataFolderTest, AReadOnlyFilesFolderWhoseFilesMayBeWrittenIsUsedInPlace)
{
    ship(programFiles());
    put(programFiles() + QStringLiteral("/Lives"), "5\r\n");
    put(programFiles() + QStringLiteral("/LowScore"), "120\r\n");
    ship(places.shippedFiles);
    readOnly << programFiles();
    EXPECT_EQ(DataFolder::Choose(places), programFiles());
    EXPECT_FALSE(QFileInfo::exists(playerFiles())); // nothing made for the player
}

TEST_F(DataFolderTest, AReadOnlyFilesFolderOfTheProgramSeedsThePlayersFolderWhenItsFilesCannotBeSaved)
{
    // Two ways the read-only Files folder of the program becomes unusable: one of its files may
    // not be written, or a file it would have to create is absent and the folder cannot take it.
    struct Case {
        const char *what;
        const char *readOnlyFile; // besides the folder
        const char *missing;      // a file the folder cannot take
    };
    // Numbers each case's tree ("1/", "2/") so a player folder seeded by the first case cannot
    // satisfy the second.
    int round = 0;
    for (const Case c : {Case{"a file that may not be written", "ImageWidths", nullptr},
                         Case{"a file that is missing", nullptr, "LowScore"}}) {
        placeUnder(QString::number(++round) + u'/');
        ship(programFiles());
        put(programFiles() + QStringLiteral("/Lives"), "5\r\n");
        put(programFiles() + QStringLiteral("/LowScore"), "120\r\n");
        // ImageWidths is really read-only on disk, so the later check that the copy is writable
        // shows the copy's mode does not come from this file.
        QFile::setPermissions(programFiles() + QStringLiteral("/ImageWidths"), QFile::ReadOwner | QFile::ReadOther);
        // Replaced rather than appended so paths from the previous round do not linger.
        readOnly = QStringList{programFiles()};
        if (c.readOnlyFile)
            readOnly << programFiles() + u'/' + QLatin1String(c.readOnlyFile);
        if (c.missing)
            QFile::remove(programFiles() + u'/' + QLatin1String(c.missing));
        ASSERT_EQ(DataFolder::Choose(places), playerFiles()) << c.what;
        const QString copy = playerFiles() + QStringLiteral("/ImageWidths");
        EXPECT_EQ(bytesOf(copy), ShippedWidths) << c.what;
        EXPECT_TRUE(QFile::permissions(copy) & QFile::WriteOwner) << c.what; // the player may save the copy
        // The player's lives and record come along, so a read-only copy of
        // the game keeps them.
        EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/Lives")), QByteArray("5\r\n")) << c.what;
        // In the missing case LowScore exists nowhere, so there is nothing to compare.
        if (!c.missing) {
            EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/LowScore")), QByteArray("120\r\n")) << c.what;
        }
    }
}

// Keeps the permission bits including setuid, setgid and sticky (07777); when stat fails it
// returns 01000, the sticky bit alone, which no expected mode here (0666 or 0777 masked) can
// equal, so a missing file fails visibly.
mode_t modeOf(const QString &path)
{
    struct stat info {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 01000;
}

// For umasks 000, 022 and 077, runs the start sequence and checks files get 0666 & ~mask and the
// two made folders 0777 & ~mask; under 022 that is 0644 and 0755, under 077 it is 0600 and 0700.
TEST_F(DataFolderTest, ThePlayersUmaskGivesTheModeOfEveryFileAndFolderTheProgramMakes)
{
    int round = 0;
    for (const mode_t mask : {mode_t{000}, mode_t{022}, mode_t{077}}) {
        placeUnder(QString::number(++round) + u'/');
        ship(places.shippedFiles);
        for (const char *name : {"/ImageWidths", "/ImageHeights"}) // a read-only installed copy
            ::chmod(QFile::encodeName(places.shippedFiles + QLatin1String(name)).constData(), 0444);
        QDir().mkpath(places.playerDataHome);
        // The umask is process-wide; the old one is put back after the try so later rounds and
        // tests run as before.
        const mode_t before = ::umask(mask);
        int error = 0;
        try {
            const QString files = DataFolder::Choose(places);
            // The start sequence in its order: choose the folder, reset the shared state, name the
            // data files under the folder, create them and apply defaults; Lives and LowScore,
            // which Choose itself does not make, appear during it.
            mdlMain::reset();
            DataFiles::NameDataFiles(files);
            DataFiles::CreateDataFiles();
            DataFiles::ApplyFileDefaults();
        } catch (const RuntimeError &e) {
            // 0 stays for a run with no error.
            error = e.number();
        }
        ::umask(before);
        EXPECT_EQ(error, 0);
        for (const char *name : {"/ImageWidths", "/ImageHeights", "/Lives", "/LowScore"})
            EXPECT_EQ(modeOf(playerFiles() + QLatin1String(name)), 0666 & ~mask) << name << " under umask " << mask;
        for (const QString &made : {playerFiles(), places.playerDataHome + QStringLiteral("/zumbel")})
            EXPECT_EQ(modeOf(made), 0777 & ~mask) << made.toStdString() << " under umask " << mask;
    }
}

// With no size files anywhere Choose still answers with the Files folder beside the program,
// though it does not exist, and makes no player folder.
TEST_F(DataFolderTest, WithNothingShippedAMissingFilesFolderIsStillReportedUnderItsOwnName)
{
    EXPECT_EQ(DataFolder::Choose(places), programFiles());
    EXPECT_FALSE(QFileInfo::exists(playerFiles()));
}

// A plain file occupies the path of the program's subfolder in the data home; Choose still returns
// the player path, and the failure surfaces in CreateDataFiles as PathNotFound with the first data
// file's path, in native separators, in the message.
TEST_F(DataFolderTest, APlayersFolderThatCannotBeMadeIsNamedByTheFirstFileError)
{
    ship(places.shippedFiles);
    put(places.playerDataHome + QStringLiteral("/zumbel"), "a file in the way");
    ASSERT_EQ(DataFolder::Choose(places), playerFiles());
    mdlMain::reset();
    // Only the first data file is named, directly, instead of through NameDataFiles.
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
    // The program sits five levels deep so the relative path from InstallLayout resolves inside
    // the scratch root, which the next assertion checks before any file is written.
    const QString program = at(QStringLiteral("a/b/c/d/e/lib/zumbel"));
    const QString shipped = QDir::cleanPath(program + u'/' + QLatin1String(InstallLayout::ShippedFilesFromProgram));
    ASSERT_TRUE(shipped.startsWith(root.path())) << shipped.toStdString();
    ship(shipped);
    QDir().mkpath(program);
    // Overrides the program folder ThisRun reports; cleared to empty at the end so other tests see
    // the default.
    Program::setFolder(program);
    // XDG_DATA_HOME is saved, then restored or unset at the end, the same work ScopedEnv below
    // does.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", places.playerDataHome.toLocal8Bit());
    const DataFolder::Places run = DataFolder::ThisRun();
    EXPECT_EQ(run.programFolder, program);
    EXPECT_EQ(run.shippedFiles, shipped);
    EXPECT_EQ(run.playerDataHome, places.playerDataHome);
    // Choosing with the discovered paths seeds the player's folder from the installed copy.
    EXPECT_EQ(DataFolder::Choose(run), playerFiles());
    EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageHeights")), ShippedHeights);
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    Program::setFolder(QString());
}

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // Reads the old state before overwriting it; name is kept as the caller's pointer, so it must
    // outlive the object, as the string literals used here do.
    ScopedEnv(const char *name, const QByteArray &value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (wasSet_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    // Copying is deleted so the restore happens exactly once.
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *name_;
    bool wasSet_;
    QByteArray saved_;
};

// Relative values, including one starting with "~" and the empty string, fall back to the home
// folder's .local/share; an absolute value is used after cleanPath drops its trailing slash.
TEST_F(DataFolderTest, ARelativeXdgDataHomeIsIgnored)
{
    const QString usual = QDir::homePath() + QStringLiteral("/.local/share");
    for (const char *relative : {"data", "./here/share", "~/.local/share", ""}) {
        // Scoped to one loop pass, so each value is restored before the next one is set.
        const ScopedEnv env("XDG_DATA_HOME", relative);
        EXPECT_EQ(DataFolder::ThisRun().playerDataHome, usual) << relative;
    }
    const ScopedEnv env("XDG_DATA_HOME", "/srv/data/");
    EXPECT_EQ(DataFolder::ThisRun().playerDataHome, QStringLiteral("/srv/data"));
}

// Two copies of the game started together on a fresh player's folder, in
// child processes let go at the same moment. Each reports its run-time
// error's number, 0 for none.
std::pair<int, int> twoCopiesChoose(const DataFolder::Places &places)
{
    // A pipe that is never written serves as the start gate: the children are let go when the last
    // write end closes, which is why each child first closes its own inherited write end and the
    // parent closes both of its ends after forking.
    int go[2];
    // A failed pipe reports -1 for both copies, which the test's expectations of 0 reject.
    if (::pipe(go) != 0)
        return {-1, -1};
    pid_t children[2];
    for (pid_t &child : children) {
        // A failed fork leaves -1 here, and that child is skipped when waiting.
        child = ::fork();
        if (child == 0) {
            ::close(go[1]);
            pipeWait(go[0]); // until the parent lets go
            int error = 0;
            try {
                DataFolder::Choose(places);
            } catch (const RuntimeError &e) {
                error = e.number();
            }
            ::_exit(error);
        }
    }
    ::close(go[0]);
    ::close(go[1]);
    // -1 stays for a child that was not forked, was not reaped or was ended by a signal.
    int errors[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        if (children[i] > 0 && ::waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status))
            errors[i] = WEXITSTATUS(status);
    }
    return {errors[0], errors[1]};
}

// Forty rounds, each with a fresh data home so every round seeds an empty folder; the count of
// exactly two entries, hidden ones included, shows no extra files are left beside the two copies.
TEST_F(DataFolderTest, TwoCopiesFillingAFreshPlayersFolderTogetherBothGoOn)
{
    ship(places.shippedFiles);
    for (int round = 0; round < 40; ++round) {
        places.playerDataHome = at(QStringLiteral("home%1/.local/share").arg(round));
        const auto [first, second] = twoCopiesChoose(places);
        EXPECT_EQ(first, 0) << "round " << round;
        EXPECT_EQ(second, 0) << "round " << round;
        EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageWidths")), ShippedWidths) << "round " << round;
        EXPECT_EQ(bytesOf(playerFiles() + QStringLiteral("/ImageHeights")), ShippedHeights) << "round " << round;
        EXPECT_EQ(QDir(playerFiles()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "round " << round;
    }
}

// Makes empty files until the file system has no inode left.
void useUpInodes(const QString &folder)
{
    // Creates new empty files with O_EXCL until the first open that fails for any reason.
    for (int i = 0;; ++i) {
        const QByteArray name = QFile::encodeName(folder + QStringLiteral("/inode%1").arg(i));
        const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (handle < 0)
            break;
        ::close(handle);
    }
}

// Fills a file system to the last byte.
void useUpBytes(const QString &folder)
{
    const int handle =
        ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(), O_WRONLY | O_CREAT, 0644);
    if (handle < 0)
        return;
    // Writes 4096-byte blocks until one fails, then single bytes to use the last partial block.
    const QByteArray block(4096, 'x');
    while (::write(handle, block.constData(), static_cast<size_t>(block.size())) > 0) {
    }
    while (::write(handle, "x", 1) > 0) {
    }
    ::close(handle);
}

// Mounts a tiny tmpfs over the data home for each case and expects DiskFull with the player's
// Files path in the message; where mounting is not allowed the test is skipped.
TEST_F(DataFolderTest, AFullDiskWhileThePlayersFolderIsFirstFilledSaysDiskFull)
{
    ship(places.shippedFiles);
    struct Case {
        const char *what;
        const char *options;
        bool folderMade; // the player's folder is there, empty
        std::function<void(const QString &)> useUp;
    };
    // Both inode cases use 16 inodes; the first fills the data home so the program's subfolder
    // cannot be made, the second makes the Files folder first so only a file lacks an inode; the
    // last limits bytes to 64k.
    const Case cases[] = {
        {"no inode left for the folder", "size=1m,nr_inodes=16", false, useUpInodes},
        {"no inode left for a file", "size=1m,nr_inodes=16", true, useUpInodes},
        {"no byte left for a file", "size=64k", true, useUpBytes},
    };
    for (const Case &c : cases) {
        const QString home = places.playerDataHome;
        QDir().mkpath(home);
        ScratchMount small(QStringLiteral("zumbel-full"), home, "tmpfs", 0, c.options);
        if (!small.ok())
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << small.why().toStdString() << ")";
        if (c.folderMade)
            QDir().mkpath(playerFiles());
        // Fills the folder the failing step will write into: the Files folder when it is made,
        // else the data home.
        c.useUp(c.folderMade ? playerFiles() : home);
        int error = 0;
        QString message;
        try {
            const QString files = DataFolder::Choose(places);
            mdlMain::reset();
            DataFiles::NameDataFiles(files);
            DataFiles::CreateDataFiles();
        } catch (const RuntimeError &e) {
            error = e.number();
            message = e.message();
        }
        EXPECT_EQ(error, Err::DiskFull) << c.what << ": " << message.toStdString();
        // For a failing file the message holds the file's path, which contains the folder's path,
        // so the same check serves every case.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(playerFiles())))
            << c.what << ": " << message.toStdString();
    }
}

// folderOfFile works on the raw bytes of the program's path: valid UTF-8 is decoded, a file at the
// root gives "/", a byte that is not UTF-8 gives BadFileName with that byte shown escaped in hex,
// and an empty or relative path gives PathNotFound.
TEST(ProgramFolder, IsFoundByTheBytesOfTheProgramsPathOrTheProblemIsNamed)
{
    struct Case {
        QByteArray file;
        QString folder; // empty: an error
        int error;
        const char *shown; // in the error's message
    };
    const Case cases[] = {
        {"/usr/lib/zumbel/Zumbel", QStringLiteral("/usr/lib/zumbel"), 0, nullptr},
        {"/home/j\xc3\xbcrgen/caf\xc3\xa9/Zumbel", QStringLiteral("/home/j\u00fcrgen/caf\u00e9"), 0, nullptr},
        {"/Zumbel", QStringLiteral("/"), 0, nullptr},
        {"/home/j\xc3\xbcrgen/caf\xe9/Zumbel", QString(), Err::BadFileName,
         "Program folder: /home/j\u00fcrgen/caf\\xE9\n\nThe folder's name is not UTF-8 text"},
        {"", QString(), Err::PathNotFound, "Program folder"},
        {"Zumbel", QString(), Err::PathNotFound, "Program folder"},
    };
    for (const Case &c : cases) {
        QString folder;
        int error = 0;
        QString message;
        try {
            // Stays empty when the call throws, which the cases with an error expect.
            folder = Program::folderOfFile(c.file);
        } catch (const RuntimeError &e) {
            error = e.number();
            message = e.message();
        }
        EXPECT_EQ(error, c.error) << c.file.toStdString();
        EXPECT_EQ(folder, c.folder) << c.file.toStdString();
        if (c.shown) {
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.shown))) << message.toStdString();
        }
    }
}

} // namespace
