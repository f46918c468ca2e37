// A journal that a start cannot trust: whatever lies in the journal's
// place, the start refuses it within a second with an error naming it,
// holds little memory meanwhile, and writes nothing. And a journal is
// only ever removed by the save that wrote it or the start that read it.
#include "core/DataFiles.h"
#include "core/DataFolder.h"
#include "tests/Fixture.h"
#include "tests/OsHelpers.h"
#include "toolkit/PosixFiles.h"
#include "toolkit/SaveJournal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace mdlMain;

// The child arms an alarm of this many seconds; SIGALRM's default action ends the process, so its
// exit is not normal and the run counts as unfinished.
constexpr unsigned HangSeconds = 10;            // a recovery still going then is taken as hung
// 512 MiB of address space beyond what the child already maps; an allocation past that fails
// inside the child instead of growing without bound.
constexpr rlim_t SpareAddressSpace = 512 << 20; // keeps a runaway read off the machine
// 50 MiB, in kB, to match the units of /proc/self/status.
constexpr long MemoryBoundKb = 50 * 1024;
constexpr double TimeBoundSeconds = 1.0;

// A field of /proc/self/status, in kB.
long statusKb(const char *field)
{
    // Returns -1 when the status file cannot be opened or the field is absent.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The field name includes its colon, so "VmRSS:" cannot match another field that only
        // begins the same way.
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// How a start's recovery, run in a child process, ended.
struct Recovery {
    bool finished = false; // false: it hung, crashed or ran out of memory
    int error = 0;
    QString message;
    double seconds = 0;
    long grownKb = 0; // the peak of its resident memory over where it began
};

Recovery recoverInChild(const QString &journal, const QStringList &files)
{
    const ChildRun child = inChild([&](int report) {
        ::alarm(HangSeconds);
        // The soft limit is the current mapped size in bytes plus the spare room; the hard limit
        // stays unlimited.
        const rlimit room{static_cast<rlim_t>(statusKb("VmSize:")) * 1024 + SpareAddressSpace, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &room);
        QFile peak(QStringLiteral("/proc/self/clear_refs"));
        if (peak.open(QIODevice::WriteOnly))
            peak.write("5"); // the peak starts again from here
        peak.close();
        // Resident memory before recovery, subtracted from the peak afterwards to give grownKb.
        const long before = statusKb("VmRSS:");
        const auto began = std::chrono::steady_clock::now();
        // "0" with an empty message stands for a recovery that raised no error.
        QByteArray outcome = "0\n";
        // A RuntimeError becomes the report; any other exception ends the child with status 1,
        // which reads back as unfinished.
        try {
            SaveJournal::recover(journal, files);
        } catch (const RuntimeError &error) {
            outcome = QByteArray::number(error.number()) + '\n' + error.message().toUtf8();
        } catch (...) {
            ::_exit(1);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // The report holds seconds, growth in kB and the error number, one to a line, then the
        // message, which may itself run over several lines.
        const QByteArray text = QByteArray::number(seconds) + '\n' +
                                QByteArray::number(static_cast<qlonglong>(statusKb("VmHWM:") - before)) + '\n' +
                                outcome;
        pipeSend(report, text.constData(), static_cast<size_t>(text.size()));
    });
    Recovery result;
    const QList<QByteArray> lines = child.report.split('\n');
    // Finished needs a normal zero exit and at least three lines; a report of "0.01\n12\n0\n"
    // splits into four.
    if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0 || lines.size() < 3)
        return result;
    result.finished = true;
    result.seconds = lines[0].toDouble();
    result.grownKb = lines[1].toLong();
    result.error = lines[2].toInt();
    // The message starts after the first three lines and their three newlines, so newlines inside
    // it are kept; in the four-line example that is mid(10), an empty message.
    result.message = QString::fromUtf8(child.report.mid(lines[0].size() + lines[1].size() + lines[2].size() + 3));
    return result;
}

// A journal as this program writes one.
QByteArray journalOf(const std::vector<std::pair<QByteArray, QByteArray>> &files)
{
    // The heading; then, for each file, a line giving the path's and the old content's byte
    // lengths, the path, and the old content.
    QByteArray text = "save journal 1\n";
    for (const auto &[path, old] : files)
        text += "file " + QByteArray::number(path.size()) + ' ' + QByteArray::number(old.size()) + '\n' + path + '\n' +
                old + '\n';
    // The closing line carries the hex SHA-256 of the heading and all entries, not of itself.
    return text + "end " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed open returns from this helper and fails the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // "(none)" tells a missing file apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Every entry of a folder as it lies: its kind, size, time and, for a
// regular file, content; a pipe is never opened.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> entries;
    for (const QString &name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray path = QFile::encodeName(folder + u'/' + name);
        // lstat describes a link itself, not its target, so a link to /dev/zero is recorded
        // without being followed.
        struct stat info {
        };
        ::lstat(path.constData(), &info);
        // Mode, size and the sub-second part of the modification time.
        QByteArray state = QByteArray::number(info.st_mode) + ' ' + QByteArray::number(qlonglong(info.st_size)) + ' ' +
                           QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
        // Files of 1 MiB or more are compared by kind, size and time alone, so the sparse 1 GB
        // journal is never read here.
        if (S_ISREG(info.st_mode) && info.st_size < (1 << 20)) {
            QFile file(QFile::decodeName(path));
            if (file.open(QIODevice::ReadOnly))
                state += ' ' + file.readAll();
        }
        entries[name] = state;
    }
    return entries;
}

class UntrustedJournalTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        useDataFilesHere();
        lay();
    }
    void TearDown() override
    {
        // A hook set by one test must not reach the next.
        SetSaveStepHook(nullptr);
        QFile::remove(journal());
        ProgramTest::TearDown();
    }

    // The four files as an earlier run left them, and no journal.
    void lay()
    {
        // Each of the four data files is removed and written again, so a case that turned one into
        // a pipe leaves nothing behind.
        for (const QString &file : dataFiles())
            QFile::remove(file);
        writeFile(QStringLiteral("Files/ImageWidths"), "\"Line1\r\n700\r\n\"\r\n");
        writeFile(QStringLiteral("Files/ImageHeights"), "\"Line1\r\n800\r\n\"\r\n");
        writeFile(QStringLiteral("Files/Lives"), "7\r\n");
        writeFile(QStringLiteral("Files/LowScore"), "250\r\n");
        // The journal's folder must exist before a case can put anything in the journal's place.
        QDir().mkpath(QFileInfo(journal()).absolutePath());
        // Also clears whatever a previous case left at the journal's path.
        QFile::remove(journal());
    }

    QString files() const { return path(QStringLiteral("Files")); }
    QString journal() const { return DataFolder::JournalFile(files()); }
    QString journalFolder() const { return QFileInfo(journal()).absolutePath(); }
    // The same four files, in this order, are handed to every recovery.
    QStringList dataFiles() const { return {WidthsFile, HeightsFile, LivesFile, LowScoreFile}; }
};

// A case: what names it in failure messages, and lay, which is given the journal's path and the
// Lives file's path.
struct Untrusted {
    const char *what;
    std::function<void(const QString &journal, const QString &lives)> lay;
};

void pipeAt(const QString &path)
{
    // A failure returns from this helper and fails the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

const Untrusted Cases[] = {
    {"a pipe in the journal's place", [](const QString &journal, const QString &) { pipeAt(journal); }},
    {"a link to /dev/zero",
     [](const QString &journal, const QString &) {
         // Reading the journal through this link never meets an end of file.
         ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(journal).constData()), 0);
     }},
    {"a sparse journal of 1 GB",
     [](const QString &journal, const QString &) {
         const int handle = ::open(QFile::encodeName(journal).constData(), O_WRONLY | O_CREAT, 0644);
         ASSERT_GE(handle, 0);
         // Extending the empty file to 1 GiB makes it sparse, so it takes no disk space yet reads
         // back as zeros.
         ASSERT_EQ(::ftruncate(handle, off_t{1} << 30), 0);
         ::close(handle);
     }},
    {"an overflowing length of the path",
     [](const QString &journal, const QString &lives) {
         // The path's length is the largest signed 64-bit value; no end line follows.
         writeBytes(journal, "save journal 1\nfile 9223372036854775807 3\n" + QFile::encodeName(lives) + "\n3\r\n\n");
     }},
    {"an overflowing length of the old content",
     [](const QString &journal, const QString &lives) {
         const QByteArray path = QFile::encodeName(lives);
         // This time the old content's length is the largest signed 64-bit value.
         writeBytes(journal, "save journal 1\nfile " + QByteArray::number(path.size()) + " 9223372036854775807\n" +
                                 path + "\n3\r\n\n");
     }},
    {"a data file that is a pipe",
     [](const QString &journal, const QString &lives) {
         // A valid journal for Lives, whose data file is then replaced by a pipe.
         writeBytes(journal, journalOf({{QFile::encodeName(lives), "3\r\n"}}));
         QFile::remove(lives);
         pipeAt(lives);
     }},
    // Refused as they always were.
    {"garbage", [](const QString &journal, const QString &) { writeBytes(journal, "\x01\x02 not a journal\n"); }},
    {"a truncated journal",
     [](const QString &journal, const QString &lives) {
         // Dropping the last 10 bytes cuts into the end line's hash and removes its newline.
         writeBytes(journal, journalOf({{QFile::encodeName(lives), "3\r\n"}}).chopped(10));
     }},
    {"a foreign heading",
     [](const QString &journal, const QString &lives) {
         // The hash was taken over the original heading, so the changed one also breaks the hash.
         writeBytes(journal,
                    journalOf({{QFile::encodeName(lives), "3\r\n"}}).replace("save journal 1", "save journal 9"));
     }},
    {"a file outside the data folder",
     [](const QString &journal, const QString &lives) {
         // The hash is valid; only the path, one folder above the data folder, makes it untrusted.
         const QString outside = QFileInfo(lives).absolutePath() + QStringLiteral("/../Lives");
         writeBytes(journal, journalOf({{QFile::encodeName(outside), "3\r\n"}}));
     }},
};

TEST_F(UntrustedJournalTest, IsRefusedQuicklyNamingTheJournalWithLittleMemoryAndNothingWritten)
{
    for (const Untrusted &c : Cases) {
        // Each case starts again from the four files as the earlier run left them.
        lay();
        c.lay(journal(), LivesFile);
        const auto dataBefore = snapshot(files());
        const auto journalsBefore = snapshot(journalFolder());
        const Recovery start = recoverInChild(journal(), dataFiles());
        const auto dataAfter = snapshot(files());
        const auto journalsAfter = snapshot(journalFolder());
        // Removed before the checks, so that skipping below still leaves the folder ready for the
        // next case.
        QFile::remove(journal());
        EXPECT_TRUE(start.finished) << c.what << ": the start hung, crashed or ran out of memory";
        if (!start.finished)
            continue;
        // Every case must end with the same error number.
        EXPECT_EQ(start.error, Err::PathFileAccess) << c.what << ": " << start.message.toStdString();
        EXPECT_TRUE(start.message.contains(QDir::toNativeSeparators(journal())))
            << c.what << ": " << start.message.toStdString();
        EXPECT_LT(start.seconds, TimeBoundSeconds) << c.what;
        EXPECT_LT(start.grownKb, MemoryBoundKb) << c.what;
        EXPECT_EQ(dataAfter, dataBefore) << c.what;
        // Nothing may be created, removed or changed beside the journal either.
        EXPECT_EQ(journalsAfter, journalsBefore) << c.what << ": the journal must stay as it was";
    }
}

TEST_F(UntrustedJournalTest, AnHonestJournalIsStillPutBack)
{
    writeBytes(journal(), journalOf({{QFile::encodeName(LivesFile), "3\r\n"},
                                     {QFile::encodeName(LowScoreFile), QByteArray(SaveJournal::MaxOldContent, '9')}}));
    const Recovery start = recoverInChild(journal(), dataFiles());
    ASSERT_TRUE(start.finished);
    EXPECT_EQ(start.error, 0) << start.message.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("3\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("Files/LowScore")).size(), SaveJournal::MaxOldContent);
    // Once its files are put back, the journal is gone.
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

// Another save's journal put in the place of this one's (by a rename, as
// every journal comes).
void replaceJournal(const QString &journal, const QByteArray &bytes)
{
    // Written beside the journal and renamed over it, so the journal's path suddenly names another
    // file.
    writeBytes(journal + QStringLiteral(".other"), bytes);
    ASSERT_EQ(::rename(QFile::encodeName(journal + QStringLiteral(".other")).constData(),
                       QFile::encodeName(journal).constData()),
              0);
}

TEST_F(UntrustedJournalTest, ASaveRemovesOnlyTheJournalItWrote)
{
    const QByteArray others = journalOf({{QFile::encodeName(LivesFile), "9\r\n"}});
    {
        // The journal is replaced while mine still exists; leaving the block ends mine, and the
        // other save's bytes must survive that.
        SaveJournal mine(journal());
        mine.add(QFile::encodeName(LivesFile), "7\r\n");
        ASSERT_TRUE(mine.writeOut());
        replaceJournal(journal(), others);
    }
    EXPECT_EQ(bytesOf(journal()), others) << "a late removal took another save's journal";
}

TEST_F(UntrustedJournalTest, AStartRemovesOnlyTheJournalItRead)
{
    const QByteArray others = journalOf({{QFile::encodeName(LivesFile), "9\r\n"}});
    writeBytes(journal(), journalOf({{QFile::encodeName(LivesFile), "3\r\n"}}));
    const QString file = journal();
    // At the step where recovery removes the journal, another journal is swapped in, just before
    // the removal.
    SetSaveStepHook([&](const char *step, const QByteArray &) {
        if (QByteArray(step) == "recover: remove journal")
            replaceJournal(file, others);
        return 0;
    });
    EXPECT_EQ(errorOf([this] { SaveJournal::recover(journal(), dataFiles()); }), 0);
    // Lives holds the old content from the journal that was read, not from the one swapped in.
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("3\r\n"));
    EXPECT_EQ(bytesOf(journal()), others) << "the start removed a journal it never read";
}

} // namespace
