// Saves in place (a folder that takes no new files, files that may be
// written) and the lock that keeps two copies of the game apart: whatever
// stops a save, the next start finds each file old or new, whole, and the
// size pair old or new together; a copy never reads or writes while
// another one saves.
#include "core/DataFiles.h"
#include "core/DataFolder.h"
#include "tests/Fixture.h"
#include "tests/OsHelpers.h"
#include "toolkit/FolderLock.h"
#include "toolkit/PosixFiles.h"
#include "toolkit/SaveJournal.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace mdlMain;

// Old bytes of the two size files; the tests only compare them byte for byte and never parse them.
const QByteArray OldWidths = "\"Line1\r\n700\r\n\"\r\n";
const QByteArray OldHeights = "\"Line1\r\n800\r\n\"\r\n";

// The four files' bytes, widths, heights, lives, record.
struct FourFiles {
    // Kept in the order lay() writes and now() reads: widths, heights, lives, record.
    QByteArray widths, heights, lives, record;
    bool operator==(const FourFiles &o) const
    {
        return widths == o.widths && heights == o.heights && lives == o.lives && record == o.record;
    }
};

// Lets gtest print both sides when an EXPECT_EQ on two FourFiles fails.
std::ostream &operator<<(std::ostream &out, const FourFiles &f)
{
    return out << "[" << f.widths.toStdString() << "|" << f.heights.toStdString() << "|" << f.lives.toStdString() << "|"
               << f.record.toStdString() << "]";
}

void becomeOrdinaryUser()
{
    // Only a process whose effective user is root changes users, because root would ignore the
    // 0555 mode that lay() gives the folder. Groups and the group go before the user, since after
    // setuid the process may no longer change them. Any failing call ends the child with status
    // 99, so it never saves as root.
    constexpr int Nobody = 65534;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
        ::_exit(99);
}

// Runs a save as an ordinary user in a child process that is killed right
// before its step number `at` (from 0). A step that writes a data file is
// first half done, as a write torn by the kill leaves it. The names of the
// steps reached come back (all of them when `at` lies past the last).
QStringList runUntil(const std::function<void()> &save, int at)
{
    // The lambda runs in a child process and writes to the pipe end `report`; what it sends comes
    // back in child.report.
    const ChildRun child = inChild([&](int report) {
        becomeOrdinaryUser();
        int reached = 0;
        // Each step's name is sent before the kill decision, so the step the child dies at is
        // still in the report. Returning 0 lets the step go on.
        SetSaveStepHook([&](const char *step, const QByteArray &file) {
            const QByteArray line = QByteArray(step) + '\n';
            pipeSend(report, line.constData(), static_cast<size_t>(line.size()));
            // This compares the count before the increment: at = 0 kills at the first step, and
            // INT_MAX never kills.
            if (reached++ != at)
                return 0;
            // Only data files are torn. A journal write is killed without first being damaged.
            if (QByteArray(step).endsWith(": write") && !file.endsWith(".journal")) {
                const int handle = ::open(file.constData(), O_WRONLY);
                // The file is opened without truncation, so its length stays as written. Two zero
                // bytes go in from offset 1, keeping the first byte.
                const ssize_t torn = ::pwrite(handle, "\0\0", 2, 1);
                static_cast<void>(torn); // the kill below comes whether or not it tore
                ::close(handle);
            }
            ::raise(SIGKILL);
            // This is never reached after SIGKILL, but the hook must return a value.
            return 0;
        });
        // A save that throws still ends the child normally, and the steps it reached stay in the
        // report.
        try {
            save();
        } catch (...) {
        }
    });
    // Every name ends in '\n'; SkipEmptyParts drops the empty piece after the last one.
    return QString::fromLatin1(child.report).split(u'\n', Qt::SkipEmptyParts);
}

class InPlaceTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The folder is opened to 0755 so the ordinary user the steps run as can reach the files.
        // An empty step that cannot run as that user skips the whole test.
        useDataFilesHere();
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        if (!asOrdinaryUser([] {}).ran)
            GTEST_SKIP() << "cannot run a step as an ordinary user here";
    }
    void TearDown() override
    {
        ::chmod(QFile::encodeName(files()).constData(), 0755);
        ProgramTest::TearDown();
    }

    QString files() const { return path(QStringLiteral("Files")); }
    QString journal() const { return DataFolder::JournalFile(files()); }

    // The files as an earlier run left them, in a folder closed to new
    // files: every save is one in place. No journal is left over.
    void lay(const FourFiles &old)
    {
        ::chmod(QFile::encodeName(files()).constData(), 0755);
        // The mode is set to 0755 first, because a previous lay() may have closed the folder.
        writeFile(QStringLiteral("Files/ImageWidths"), old.widths);
        writeFile(QStringLiteral("Files/ImageHeights"), old.heights);
        writeFile(QStringLiteral("Files/Lives"), old.lives);
        writeFile(QStringLiteral("Files/LowScore"), old.record);
        // Mode 0666 lets the ordinary user write the existing files. Mode 0555 on the folder then
        // keeps any new file out, so a save can only write in place.
        for (const QString &file : {WidthsFile, HeightsFile, LivesFile, LowScoreFile})
            ::chmod(QFile::encodeName(file).constData(), 0666);
        ::chmod(QFile::encodeName(files()).constData(), 0555);
        QFile::remove(journal());
    }

    // These are raw bytes, so a torn or partly restored file shows up as a difference.
    FourFiles now() const
    {
        return {readFile(QStringLiteral("Files/ImageWidths")), readFile(QStringLiteral("Files/ImageHeights")),
                readFile(QStringLiteral("Files/Lives")), readFile(QStringLiteral("Files/LowScore"))};
    }

    // The next start, as the player: puts back what a save left unfinished
    // and reads every file.
    StepResult nextStart() const
    {
        // `held` is made first and lasts until the lambda ends. The leftover save is put back
        // before any read, so the reads see the restored files.
        return asOrdinaryUser([] {
            const DataFiles::HeldFiles held;
            DataFiles::RemoveLeftoverSaves();
            DataFiles::ReadSizeFile(WidthsFile, DataFiles::SizeField::Width);
            DataFiles::ReadSizeFile(HeightsFile, DataFiles::SizeField::Height);
            DataFiles::ReadNumberFile(LivesFile, LivesSetting);
            DataFiles::ReadNumberFile(LowScoreFile, LowScore);
        });
    }
};

void newSizes()
{
    // Every kind gets widths of 1000 and up and heights of 20000 and up, so a successful pair save
    // always changes both size files.
    for (int i = 0; i < KindCount; ++i) {
        ObjectSizes(i).Width = 1000 + i;
        ObjectSizes(i).Height = 20000 + i;
    }
}

struct SaveCase {
    const char *what;
    FourFiles old;
    std::function<void()> save;
};

// Growing and shrinking make the new Lives longer and shorter than the old one. The fourth case
// writes both size files and is reused by index 3 below.
const SaveCase SaveCases[] = {
    {"lives grow", {OldWidths, OldHeights, "3\r\n", "250\r\n"}, [] { DataFiles::WriteNumberFile(LivesFile, 31000); }},
    {"lives shrink", {OldWidths, OldHeights, "31000\r\n", "250\r\n"}, [] { DataFiles::WriteNumberFile(LivesFile, 5); }},
    {"a new record",
     {OldWidths, OldHeights, "3\r\n", "250\r\n"},
     [] { DataFiles::WriteNumberFile(LowScoreFile, 240); }},
    {"the size pair",
     {OldWidths, OldHeights, "3\r\n", "250\r\n"},
     [] {
         newSizes();
         DataFiles::WriteSizeFiles();
     }},
};

TEST_F(InPlaceTest, ASaveKilledAtAnyStepIsFoundWholeAndOldByTheNextStart)
{
    for (const SaveCase &c : SaveCases) {
        lay(c.old);
        // The first full run learns the step names and the saved bytes that the killed runs are
        // measured against.
        const QStringList steps = runUntil(c.save, INT_MAX);
        const FourFiles saved = now();
        ASSERT_FALSE(steps.isEmpty()) << c.what;
        // Without this check, a save that changed nothing would pass every later EXPECT_EQ against
        // the old files trivially.
        ASSERT_FALSE(saved == c.old) << c.what << ": the save did not go through";
        EXPECT_FALSE(QFileInfo::exists(journal())) << c.what;
        // Each reported step, up to and including the last, is killed once from a freshly laid
        // folder. The next start must bring back exactly the old files and leave no journal.
        for (int at = 0; at < steps.size(); ++at) {
            lay(c.old);
            runUntil(c.save, at);
            const StepResult start = nextStart();
            EXPECT_EQ(start.error, 0) << c.what << ", killed before " << steps[at].toStdString() << ": "
                                      << start.message.toStdString();
            EXPECT_EQ(now(), c.old) << c.what << ", killed before " << steps[at].toStdString();
            EXPECT_FALSE(QFileInfo::exists(journal())) << c.what << ", killed before " << steps[at].toStdString();
        }
        // Not killed: the next start finds the new files.
        lay(c.old);
        // A fresh, unkilled save checks that recovery does not roll back a finished save.
        runUntil(c.save, INT_MAX);
        EXPECT_EQ(nextStart().error, 0) << c.what;
        EXPECT_EQ(now(), saved) << c.what;
    }
}

// Whether another process could take the folder's lock now.
bool lockableElsewhere(const QString &folder)
{
    // The child opens its own descriptor for the folder, not an inherited one. Its non-blocking
    // flock therefore conflicts with any lock this process holds.
    const pid_t child = ::fork();
    if (child == 0) {
        const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        ::_exit(handle >= 0 && ::flock(handle, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    // A failed fork or an abnormal child exit counts as not lockable.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(InPlaceTest, ASaveHoldsTheFolderLockUntilItsJournalIsGone)
{
    for (const SaveCase &c : SaveCases) {
        lay(c.old);
        const QString folder = files();
        const StepResult save = asOrdinaryUser([&] {
            int removals = 0;
            int unlocked = 0;
            // At each journal removal the hook asks whether another process could take the lock.
            // Any yes means the lock was let go too early.
            SetSaveStepHook([&](const char *step, const QByteArray &) {
                if (QByteArray(step) == "journal: remove") {
                    ++removals;
                    unlocked += lockableElsewhere(folder) ? 1 : 0;
                }
                return 0;
            });
            c.save();
            // Exactly one removal with the lock held is required. Raise turns anything else into
            // the step's error.
            if (removals != 1 || unlocked != 0)
                Raise(Err::InternalError, QStringLiteral("%1 removals, %2 of them with the lock let go")
                                              .arg(QString::number(removals), QString::number(unlocked)));
        });
        EXPECT_EQ(save.error, 0) << c.what << ": " << save.message.toStdString();
        EXPECT_FALSE(now() == c.old) << c.what << ": the save did not go through";
        EXPECT_FALSE(QFileInfo::exists(journal())) << c.what;
    }
}

TEST_F(InPlaceTest, AStartKilledWhilePuttingFilesBackPutsThemBackAtTheNextStart)
{
    const SaveCase &pair = SaveCases[3];
    lay(pair.old);
    const QStringList saveSteps = runUntil(pair.save, INT_MAX);
    // In the size pair the last "save: write" is the second data file. An index above 0 means
    // steps come before it, such as the first file's write.
    const int heightsWritten = static_cast<int>(saveSteps.lastIndexOf(QStringLiteral("save: write")));
    ASSERT_GT(heightsWritten, 0);
    const auto recover = [] { DataFiles::RemoveLeftoverSaves(); };
    // Killed in the middle of the heights, the widths new: what each step
    // of the start's recovery is.
    lay(pair.old);
    // Killed before that step, the heights file is torn by the hook while the widths are already
    // new. This is the hardest state to recover from.
    runUntil(pair.save, heightsWritten);
    // The recovery's own steps are learned once from this state, and then each of them is killed
    // in turn.
    const QStringList steps = runUntil(recover, INT_MAX);
    ASSERT_FALSE(steps.isEmpty());
    for (int at = 0; at < steps.size(); ++at) {
        lay(pair.old);
        runUntil(pair.save, heightsWritten);
        // Killing the recovery must not lose the journal. A second start must still bring back
        // both old size files.
        runUntil(recover, at);
        const StepResult start = nextStart();
        EXPECT_EQ(start.error, 0) << "killed before " << steps[at].toStdString() << ": " << start.message.toStdString();
        EXPECT_EQ(now(), pair.old) << "killed before " << steps[at].toStdString();
    }
}

TEST_F(InPlaceTest, AFailedSaveWhoseOldBytesCannotBePutBackIsPutBackByTheNextStart)
{
    struct Case {
        const char *what;
        FourFiles old;
        int value;
    };
    const Case cases[] = {
        {"growing 3 to 31000", {OldWidths, OldHeights, "3\r\n", "250\r\n"}, 31000},
        {"shrinking 31000 to 5", {OldWidths, OldHeights, "31000\r\n", "250\r\n"}, 5},
    };
    for (const Case &c : cases) {
        lay(c.old);
        // The flush fails (a disk error), then every write back finds the
        // disk full.
        const StepResult save = asOrdinaryUser([value = c.value] {
            // EIO at the sync makes the save fail. ENOSPC at every step starting with "restore"
            // makes the immediate put-back fail too, so the journal must stay for the next start.
            SetSaveStepHook([](const char *step, const QByteArray &) {
                if (QByteArray(step) == "save: sync")
                    return EIO;
                return QByteArray(step).startsWith("restore") ? ENOSPC : 0;
            });
            DataFiles::WriteNumberFile(LivesFile, value);
        });
        EXPECT_EQ(save.error, Err::PathFileAccess) << c.what << ": " << save.message.toStdString();
        EXPECT_TRUE(save.message.contains(QStringLiteral("put back at the next start"))) << save.message.toStdString();
        // The journal is left because the files could not be put back at once. The next start must
        // both restore them and remove it.
        EXPECT_TRUE(QFileInfo::exists(journal())) << c.what;
        const StepResult start = nextStart();
        EXPECT_EQ(start.error, 0) << c.what << ": " << start.message.toStdString();
        EXPECT_EQ(now(), c.old) << c.what;
        EXPECT_FALSE(QFileInfo::exists(journal())) << c.what;
    }
}

TEST_F(InPlaceTest, ASaveInPlaceWhoseJournalCannotBeWrittenIsRefusedWithNothingTouched)
{
    const FourFiles old{OldWidths, OldHeights, "3\r\n", "250\r\n"};
    lay(old);
    const QString blocked = path(QStringLiteral("state-is-a-file"));
    // XDG_STATE_HOME points at an ordinary file, so nothing can be made beneath it. The journal
    // cannot be written.
    writeFile(QStringLiteral("state-is-a-file"), "x");
    // The saves run one after another on the same laid files, which works only because each
    // refusal changes nothing.
    for (const auto &save :
         {std::function<void()>([] { DataFiles::WriteNumberFile(LivesFile, 12); }), std::function<void()>([] {
              newSizes();
              DataFiles::WriteSizeFiles();
          })}) {
        const StepResult result = asOrdinaryUser([&] {
            qputenv("XDG_STATE_HOME", QFile::encodeName(blocked));
            save();
        });
        EXPECT_EQ(result.error, Err::PathFileAccess) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QStringLiteral("cannot first be kept safe")))
            << result.message.toStdString();
        // Either the Lives file or the widths file may be named, depending on which save is
        // running.
        EXPECT_TRUE(result.message.contains(QDir::toNativeSeparators(LivesFile)) ||
                    result.message.contains(QDir::toNativeSeparators(WidthsFile)))
            << result.message.toStdString();
        EXPECT_EQ(now(), old);
    }
}

TEST_F(InPlaceTest, OnlyAFileTheJournalCanHoldIsSavedInPlace)
{
    struct Case {
        qint64 oldSize;
        bool saved;
    };
    for (const Case c : {Case{SaveJournal::MaxOldContent, true}, Case{SaveJournal::MaxOldContent + 1, false}}) {
        // The file is exactly oldSize bytes: oldSize − 3 sevens plus three line-end bytes. At
        // MaxOldContent it fits the journal; one byte more must be refused.
        const QByteArray old = QByteArray(c.oldSize - 3, '7') + "\r\n\n";
        lay({OldWidths, OldHeights, old, "250\r\n"});
        const StepResult save = asOrdinaryUser([] { DataFiles::WriteNumberFile(LivesFile, 12); });
        // No journal remains either way: a finished save removes it, and a refused save never
        // writes one.
        EXPECT_FALSE(QFileInfo::exists(journal())) << c.oldSize;
        if (c.saved) {
            EXPECT_EQ(save.error, 0) << c.oldSize << ": " << save.message.toStdString();
            EXPECT_EQ(now().lives, QByteArray("12\r\n")) << c.oldSize;
            continue;
        }
        EXPECT_EQ(save.error, Err::PathFileAccess) << c.oldSize;
        EXPECT_TRUE(save.message.contains(QStringLiteral("cannot first be kept safe"))) << save.message.toStdString();
        EXPECT_EQ(now().lives, old) << c.oldSize;
    }
}

// Another copy of the game in the middle of a save: a child process that
// holds the lock with Lives half written until it is told to go on.
class PausedCopy
{
public:
    PausedCopy(const QString &folder, const QString &lives, const QByteArray &finally, int pauseMs)
    {
        // If either pipe fails, no child is made, child_ stays −1, and the destructor skips
        // waitpid.
        if (::pipe(held_) != 0 || ::pipe(go_) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            const FolderLock lock(folder, QString());
            QFile half(lives);
            half.open(QIODevice::WriteOnly);
            // This half-written Lives is what another copy would find if it read without waiting.
            half.write("5\r\n00\r\n");
            half.close();
            pipeSend(held_[1], "h", 1);
            // A negative pause waits for the destructor's go. Otherwise the child sleeps that many
            // milliseconds and finishes by itself.
            if (pauseMs < 0)
                pipeWait(go_[0]);
            else
                ::usleep(static_cast<useconds_t>(pauseMs) * 1000);
            QFile whole(lives);
            whole.open(QIODevice::WriteOnly);
            // Only after this write does the child exit, which lets go of its lock.
            whole.write(finally);
            whole.close();
            ::_exit(0);
        }
        pipeWait(held_[0]);
    }
    ~PausedCopy()
    {
        // The go byte is sent to a timed child too, where it simply goes unread.
        pipeSend(go_[1], "g", 1);
        int status = 0;
        if (child_ > 0)
            ::waitpid(child_, &status, 0);
        // All four ends are closed, including any still at −1.
        for (int end : {held_[0], held_[1], go_[0], go_[1]})
            ::close(end);
    }
    PausedCopy(const PausedCopy &) = delete;
    PausedCopy &operator=(const PausedCopy &) = delete;

private:
    int held_[2] = {-1, -1};
    int go_[2] = {-1, -1};
    pid_t child_ = -1;
};

TEST_F(InPlaceTest, ACopyThatSavesTooLongStopsTheOtherCopysStartAndSaveWithNothingReadOrWritten)
{
    lay({OldWidths, OldHeights, "3\r\n", "250\r\n"});
    // The other copy waits until this object is destroyed, so it outlasts FolderLock::Patience.
    const PausedCopy other(files(), LivesFile, "3\r\n", -1);
    const auto began = std::chrono::steady_clock::now();
    QString message;
    EXPECT_EQ(errorOf([] { DataFiles::ReadNumberFile(LivesFile, LivesSetting); }, &message), Err::PermissionDenied);
    // LivesSetting staying 0 shows that the half-written bytes were not read.
    EXPECT_EQ(LivesSetting, 0); // nothing read
    EXPECT_TRUE(message.contains(QStringLiteral("Permission denied"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(LivesFile))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Another copy"))) << message.toStdString();
    // The read gives up only after waiting at least the whole patience.
    EXPECT_GE(std::chrono::steady_clock::now() - began, FolderLock::Patience);
    EXPECT_EQ(errorOf([] { DataFiles::WriteNumberFile(LivesFile, 12345); }), Err::PermissionDenied);
    // The half-written bytes are still there, so neither the read nor the write touched the file.
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("5\r\n00\r\n")); // the other copy's, untouched
}

TEST_F(InPlaceTest, WhileACopyWaitsForTheOtherCopysSaveThePointerIsTheBusyOne)
{
    lay({OldWidths, OldHeights, "3\r\n", "250\r\n"});
    // The 300 ms pause is short enough for the wait to end in success. The whole file written at
    // the end is then what gets read.
    const PausedCopy other(files(), LivesFile, "7\r\n", 300);
    std::vector<Qt::CursorShape> whileWaiting;
    // The hook runs on each pause of the wait and records the override cursor shown at that
    // moment.
    FolderLock::setPauseHook([&] {
        const QCursor *pointer = QGuiApplication::overrideCursor();
        whileWaiting.push_back(pointer ? pointer->shape() : Qt::ArrowCursor);
    });
    EXPECT_EQ(errorOf([] { DataFiles::ReadNumberFile(LivesFile, LivesSetting); }), 0);
    // The hook is cleared because it captures the local vector, which does not outlive this test.
    FolderLock::setPauseHook(nullptr);
    ASSERT_FALSE(whileWaiting.empty()) << "the read did not wait";
    // Every pause must have shown the busy pointer, not just some of them.
    EXPECT_EQ(std::count(whileWaiting.begin(), whileWaiting.end(), Qt::WaitCursor),
              static_cast<std::ptrdiff_t>(whileWaiting.size()));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer stayed after the wait";
    EXPECT_EQ(LivesSetting, 7);
}

TEST_F(InPlaceTest, AStartWaitsForAnotherCopysShortSaveAndReadsItWhole)
{
    lay({OldWidths, OldHeights, "3\r\n", "250\r\n"});
    // The value 7 can only come from the other copy's finished write, not from the half written
    // bytes or the 3 laid first.
    const PausedCopy other(files(), LivesFile, "7\r\n", 300);
    EXPECT_EQ(errorOf([] { DataFiles::ReadNumberFile(LivesFile, LivesSetting); }), 0);
    EXPECT_EQ(LivesSetting, 7);
}

} // namespace
