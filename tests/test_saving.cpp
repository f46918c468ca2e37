// Saving the data files when things go wrong: a full disk, a size file that
// cannot be replaced after the other was, a folder that takes no new files.
#include "core/DataFiles.h"
#include "tests/Fixture.h"
#include "tests/OsHelpers.h"
#include "toolkit/PosixFiles.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using namespace mdlMain;

// Each test works on the data files in its own folder, set up by useDataFilesHere.
class SavingTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        useDataFilesHere();
    }

    // The four files as a player's earlier run left them; the sizes in
    // memory are new ones, waiting to be saved.
    void oldFiles()
    {
        // Old files on disk and new sizes in memory (width 1000 + i and height 2000 + i for each
        // kind), so any saved byte can be told from an old one.
        writeFile(QStringLiteral("Files/ImageWidths"), OldWidths);
        writeFile(QStringLiteral("Files/ImageHeights"), OldHeights);
        writeFile(QStringLiteral("Files/Lives"), "3\r\n");
        writeFile(QStringLiteral("Files/LowScore"), "250\r\n");
        for (int i = 0; i < KindCount; ++i) {
            ObjectSizes(i).Width = 1000 + i;
            ObjectSizes(i).Height = 2000 + i;
        }
    }

    bool filesAreOld()
    {
        // True only when all four files still hold the bytes oldFiles wrote; used after failed
        // saves to show nothing was half written.
        return readFile(QStringLiteral("Files/ImageWidths")) == OldWidths &&
               readFile(QStringLiteral("Files/ImageHeights")) == OldHeights &&
               readFile(QStringLiteral("Files/Lives")) == "3\r\n" &&
               readFile(QStringLiteral("Files/LowScore")) == "250\r\n";
    }

    // The sorted names of the plain files in Files, used to show that no temporary file stays
    // behind.
    QStringList filesFolder() const { return QDir(path(QStringLiteral("Files"))).entryList(QDir::Files, QDir::Name); }

    const QByteArray OldWidths = "\"Line1\r\n700\r\n\"\r\n";
    const QByteArray OldHeights = "\"Line1\r\n800\r\n\"\r\n";
};

// Fills a file system to the last byte.
void fill(const QString &file)
{
    const int handle = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(handle, 0);
    const QByteArray block(4096, 'x');
    // Writes 4096-byte blocks until the file system refuses, then single bytes, so not one byte is
    // left free.
    while (::write(handle, block.constData(), static_cast<size_t>(block.size())) > 0) {
    }
    while (::write(handle, "x", 1) > 0) {
    }
    ::close(handle);
}

TEST_F(SavingTest, AFullDiskLeavesEveryOldFileWholeAndSaysDiskFull)
{
    // A 64 KB tmpfs mounted over Files. Where mounting fails, the test skips.
    ScratchMount small(QStringLiteral("zumbel-full"), path(QStringLiteral("Files")), "tmpfs", 0, "size=64k");
    if (!small.ok())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << small.why().toStdString()
                     << "): the full-disk saves are not tried";
    // The old files go into the fresh mount first; then the filler takes every free byte.
    oldFiles();
    fill(path(QStringLiteral("Files/filler")));
    const QStringList before = filesFolder();

    struct Case {
        const char *what;
        std::function<void()> save;
        const char *file;
    };
    // Every save path must report DiskFull naming the file it tried, keep the old contents and
    // leave no new file behind. That includes ApplyFileDefaults with a zero LivesSetting, which
    // tries the lives file, and the size files' save, which names the widths file.
    const Case cases[] = {
        {"the options window's Save", [] { DataFiles::WriteNumberFile(LivesFile, 5); }, "/Files/Lives"},
        {"a new record", [] { DataFiles::WriteNumberFile(LowScoreFile, 240); }, "/Files/LowScore"},
        {"the sizing tool's Save", [] { DataFiles::WriteSizeFiles(); }, "/Files/ImageWidths"},
        {"the start's default lives",
         [] {
             LivesSetting = 0;
             DataFiles::ApplyFileDefaults();
         },
         "/Files/Lives"},
    };
    for (const Case &c : cases) {
        QString message;
        EXPECT_EQ(errorOf(c.save, &message), Err::DiskFull) << c.what;
        EXPECT_TRUE(message.contains(QStringLiteral("Disk full"))) << c.what;
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(folder.path() + QLatin1String(c.file))))
            << c.what << ": " << message.toStdString();
        EXPECT_TRUE(filesAreOld()) << c.what;
        EXPECT_EQ(filesFolder(), before) << c.what; // nothing left behind
    }
}

TEST_F(SavingTest, TheSizeFilesAreSavedAsAPair)
{
    oldFiles();
    // A heights file that cannot be written: the widths are not touched.
    ASSERT_TRUE(QFile::remove(HeightsFile));
    // A folder in place of the heights file makes the save fail with PathFileAccess, while the
    // widths file keeps its old bytes.
    ASSERT_TRUE(QDir(path(QStringLiteral("Files"))).mkdir(QStringLiteral("ImageHeights")));
    QString message;
    EXPECT_EQ(errorOf([] { DataFiles::WriteSizeFiles(); }, &message), Err::PathFileAccess);
    EXPECT_EQ(readFile(QStringLiteral("Files/ImageWidths")), OldWidths);
    ASSERT_TRUE(QDir(path(QStringLiteral("Files/ImageHeights"))).removeRecursively());
    writeFile(QStringLiteral("Files/ImageHeights"), OldHeights);

    // The heights file cannot be replaced once the widths were: a mount
    // point refuses the rename. The error says the widths are saved.
    ScratchMount pinned(HeightsFile, HeightsFile, nullptr, MS_BIND, nullptr);
    // Bind-mounting the heights file on itself makes it a mount point. Renaming the new heights
    // over it then fails after the widths were already put in place.
    if (!pinned.ok())
        GTEST_SKIP() << "cannot bind-mount a file here (" << pinned.why().toStdString()
                     << "): a failing second rename is not tried";
    // The message names the heights file and states that the widths were saved.
    EXPECT_EQ(errorOf([] { DataFiles::WriteSizeFiles(); }, &message), Err::PathFileAccess);
    EXPECT_TRUE(message.contains(QStringLiteral("File: ") + QDir::toNativeSeparators(HeightsFile)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("The new widths were saved to ") +
                                 QDir::toNativeSeparators(WidthsFile) + QStringLiteral("; the heights were not.")))
        << message.toStdString();
    // The widths now hold the new WidthsText, while the heights keep their old bytes.
    EXPECT_EQ(readFile(QStringLiteral("Files/ImageWidths")), QString(WidthsText).toLatin1());
    EXPECT_EQ(readFile(QStringLiteral("Files/ImageHeights")), OldHeights);
    EXPECT_EQ(filesFolder().size(), 4); // the heights' temporary file is gone
}

TEST_F(SavingTest, AFolderClosedToNewFilesIsSavedInPlaceWhereTheFileMayBeWritten)
{
    oldFiles();
    // The old lives is seven bytes, so an in-place write of "5\r\n" must also cut off the rest.
    writeFile(QStringLiteral("Files/Lives"), "12345\r\n"); // longer than what replaces it
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    for (const char *name : {"ImageWidths", "ImageHeights", "Lives"})
        ::chmod(QFile::encodeName(path(QStringLiteral("Files/") + QLatin1String(name))).constData(), 0666);
    ::chmod(QFile::encodeName(LowScoreFile).constData(), 0444);
    ::chmod(QFile::encodeName(path(QStringLiteral("Files"))).constData(), 0555);

    // With Files at 0555 an ordinary user cannot add a file beside the old one. Lives, at mode
    // 0666, can still be overwritten in place.
    const StepResult lives = asOrdinaryUser([] { DataFiles::WriteNumberFile(LivesFile, 5); });
    if (!lives.ran)
        GTEST_SKIP() << "cannot run a step as an ordinary user here";
    EXPECT_EQ(lives.error, 0) << lives.message.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("5\r\n"));

    const StepResult sizes = asOrdinaryUser([] { DataFiles::WriteSizeFiles(); });
    EXPECT_EQ(sizes.error, 0) << sizes.message.toStdString();
    // The size files are saved in place too, starting with the first line and then the new 1000,
    // 1001 and 2000, 2001.
    EXPECT_TRUE(readFile(QStringLiteral("Files/ImageWidths")).startsWith("\"Line1\r\n1000\r\n1001\r\n"));
    EXPECT_TRUE(readFile(QStringLiteral("Files/ImageHeights")).startsWith("\"Line1\r\n2000\r\n2001\r\n"));

    // A file that may not be written either: an access error, old bytes kept.
    const StepResult record = asOrdinaryUser([] { DataFiles::WriteNumberFile(LowScoreFile, 240); });
    // LowScore at 0444 can be neither replaced nor written. The save fails with PathFileAccess
    // naming it, and the old 250 stays.
    EXPECT_EQ(record.error, Err::PathFileAccess);
    EXPECT_TRUE(record.message.contains(QDir::toNativeSeparators(LowScoreFile))) << record.message.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Files/LowScore")), QByteArray("250\r\n"));
    ::chmod(QFile::encodeName(path(QStringLiteral("Files"))).constData(), 0755);
}

// A save run by an ordinary user whose files may grow to no more than
// `limit` bytes. The signal for a file grown too long is at its default, as
// a player's shell leaves it (it ends the process), until the program's own
// start sets it as the program does.
StepResult underFileSizeLimit(rlim_t limit, const std::function<void()> &save)
{
    // Runs the save as an ordinary user with RLIMIT_FSIZE at limit, both soft and hard. SIGXFSZ is
    // first reset to its default, so only IgnoreFileSizeLimitSignal stops a write past the limit
    // from ending the process.
    return asOrdinaryUser([limit, save] {
        ::signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeLimitSignal();
        const rlimit most{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &most) != 0)
            Raise(Err::InternalError, QStringLiteral("setrlimit"));
        save();
    });
}

TEST_F(SavingTest, AnInPlaceSaveThatFailsPutsTheOldBytesBack)
{
    oldFiles();
    // Heights of 20000 and up make the heights file longer than the widths file, so one limit can
    // let the widths through and stop the heights.
    for (int i = 0; i < KindCount; ++i)
        ObjectSizes(i).Height = 20000 + i; // the heights' file comes out longer than the widths'
    // How the widths file begins once saved in place.
    const QByteArray newWidths = "\"Line1\r\n1000\r\n";
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    for (const QString &file : {WidthsFile, HeightsFile, LivesFile, LowScoreFile})
        ::chmod(QFile::encodeName(file).constData(), 0666);
    ::chmod(QFile::encodeName(path(QStringLiteral("Files"))).constData(), 0555);

    struct Case {
        const char *what;
        rlim_t limit;
        std::function<void()> save;
    };
    // Limits of 0, 2 and 4 bytes stop a save partway. Each case must end in PathFileAccess with
    // every old file put back.
    const Case cases[] = {
        {"lives, not a byte may be written", 0, [] { DataFiles::WriteNumberFile(LivesFile, 5); }},
        {"lives, cut short after two bytes", 2, [] { DataFiles::WriteNumberFile(LivesFile, -12); }},
        {"a record, not a byte", 0, [] { DataFiles::WriteNumberFile(LowScoreFile, 240); }},
        {"a record, cut short after four bytes", 4, [] { DataFiles::WriteNumberFile(LowScoreFile, 12345); }},
        {"the sizes, not a byte", 0, [] { DataFiles::WriteSizeFiles(); }},
        // 107 bytes of widths fit, 123 bytes of heights do not: the widths
        // go back too, so that the pair stays the old one.
        {"the sizes, the heights cut short", 110, [] { DataFiles::WriteSizeFiles(); }},
    };
    for (const Case &c : cases) {
        const StepResult result = underFileSizeLimit(c.limit, c.save);
        if (!result.ran)
            GTEST_SKIP() << "cannot run a step as an ordinary user here";
        EXPECT_EQ(result.error, Err::PathFileAccess) << c.what << ": " << result.message.toStdString();
        EXPECT_TRUE(filesAreOld()) << c.what << ": " << readFile(QStringLiteral("Files/Lives")).toStdString() << "|"
                                   << readFile(QStringLiteral("Files/LowScore")).toStdString() << "|"
                                   << readFile(QStringLiteral("Files/ImageWidths")).toStdString();
    }
    // Without a limit the same saves go through, in place.
    EXPECT_EQ(asOrdinaryUser([] { DataFiles::WriteSizeFiles(); }).error, 0);
    // Without the limit the same in-place save succeeds, and still exactly four files remain.
    EXPECT_TRUE(readFile(QStringLiteral("Files/ImageWidths")).startsWith(newWidths));
    EXPECT_TRUE(readFile(QStringLiteral("Files/ImageHeights")).startsWith("\"Line1\r\n20000\r\n20001\r\n"));
    EXPECT_EQ(filesFolder().size(), 4);
    ::chmod(QFile::encodeName(path(QStringLiteral("Files"))).constData(), 0755);
}

TEST_F(SavingTest, AFileSizeLimitFailsASaveBesideTheFileToo)
{
    oldFiles();
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    ::chmod(QFile::encodeName(path(QStringLiteral("Files"))).constData(), 0777);
    for (const QString &file : {WidthsFile, HeightsFile, LivesFile, LowScoreFile})
        ::chmod(QFile::encodeName(file).constData(), 0666);
    // Files is open to all here, so the save may write a new file beside the old one. The 2-byte
    // limit is below the seven bytes of "31000\r\n", so that route fails too, and its temporary
    // file must be removed.
    const StepResult result = underFileSizeLimit(2, [] { DataFiles::WriteNumberFile(LivesFile, 31000); });
    if (!result.ran)
        GTEST_SKIP() << "cannot run a step as an ordinary user here";
    EXPECT_EQ(result.error, Err::PathFileAccess) << result.message.toStdString();
    EXPECT_TRUE(filesAreOld());
    EXPECT_EQ(filesFolder().size(), 4); // no temporary file left
}

TEST_F(SavingTest, TooFewFileHandlesIsTooManyFiles)
{
    oldFiles();
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    ::chmod(QFile::encodeName(path(QStringLiteral("Files"))).constData(), 0777);
    for (const QString &file : {WidthsFile, HeightsFile, LivesFile, LowScoreFile})
        ::chmod(QFile::encodeName(file).constData(), 0666);
    struct Case {
        const char *what;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"the start's reading", [] { DataFiles::ReadSizeFile(WidthsFile, DataFiles::SizeField::Width); }},
        {"the start's making", [] { DataFiles::CreateDataFiles(); }},
        {"a save", [] { DataFiles::WriteNumberFile(LivesFile, 5); }},
    };
    for (const Case &c : cases) {
        // The step lowers the open-file limit to 32 and uses up every free handle on /dev/null, so
        // the data-file step finds none left.
        const StepResult result = asOrdinaryUser([&c] {
            const rlimit few{32, 32};
            ::setrlimit(RLIMIT_NOFILE, &few);
            while (::open("/dev/null", O_RDONLY) >= 0) {
            }
            c.step();
        });
        if (!result.ran)
            GTEST_SKIP() << "cannot run a step as an ordinary user here";
        // Running out of handles must map to TooManyFiles for reading, creating and saving alike,
        // with the old files untouched.
        EXPECT_EQ(result.error, Err::TooManyFiles) << c.what << ": " << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QStringLiteral("Too many files"))) << c.what;
        EXPECT_TRUE(filesAreOld()) << c.what;
    }
}

TEST_F(SavingTest, ASavedFileKeepsItsPermissions)
{
    oldFiles();
    ::chmod(QFile::encodeName(LivesFile).constData(), 0640);
    // After the save the lives file still has mode 0640, holds the new "4\r\n", and no extra file
    // remains.
    DataFiles::WriteNumberFile(LivesFile, 4);
    struct stat info {
    };
    ASSERT_EQ(::stat(QFile::encodeName(LivesFile).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("4\r\n"));
    EXPECT_EQ(filesFolder().size(), 4);
}

} // namespace
