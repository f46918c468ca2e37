#include "toolkit/SaveFile.h"

#include "toolkit/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int NameAttempts = 100;
constexpr int RandomLetters = 6;
constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// What sets a temporary file of this program's own apart from anything a
// player keeps beside the data files: "<name>" Mark "XXXXXX".
constexpr char Mark[] = ".zumbel-saving.";
// A file saved in place waits this long at most for another copy of the
// program that saves the same file.
constexpr int LockTries = 200;
constexpr useconds_t LockPauseUs = 10000;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool isLetter(QChar c)
{
    return c.unicode() < 128 && std::isalnum(c.unicode());
}

// Whether `name` is a temporary file that a save of the file `file` makes.
bool isTemporaryOf(const QString &name, const QString &file)
{
    const QString prefix = file + QLatin1String(Mark);
    if (name.size() != prefix.size() + RandomLetters || !name.startsWith(prefix))
        return false;
    return std::all_of(name.cbegin() + prefix.size(), name.cend(), isLetter);
}

// Locks a new temporary file for its save. False when a start clearing
// leftovers got hold of it first: that one removes it, and the save takes
// another name. A file system without locks saves unlocked.
bool heldForTheSave(int handle)
{
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0)
        return errno != EWOULDBLOCK;
    struct stat info {
    };
    return ::fstat(handle, &info) == 0 && info.st_nlink > 0;
}

// A new file "<path>.zumbel-saving.XXXXXX" that nobody else has, locked for
// the save; the name goes to `temporary`. -1 with errno set when none can
// be made.
int createTemporary(const QString &path, QByteArray &temporary)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        QByteArray name = encoded(path) + Mark;
        for (int i = 0; i < RandomLetters; ++i)
            name += Letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof Letters) - 1)];
        const int handle = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle < 0 && errno != EEXIST)
            return -1;
        if (handle < 0)
            continue;
        if (heldForTheSave(handle)) {
            temporary = name;
            return handle;
        }
        ::close(handle);
    }
    errno = EEXIST;
    return -1;
}

// Waits a little for another copy of the program that saves the same file
// in place; saves unlocked after that, or where the file system has no
// locks.
void lockInPlace(int handle)
{
    for (int attempt = 0; attempt < LockTries; ++attempt) {
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
            return;
        ::usleep(LockPauseUs);
    }
}

// The whole content of an open file; false with errno set on failure.
bool readAll(int handle, QByteArray &content)
{
    content.clear();
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::pread(handle, chunk, sizeof chunk, content.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        content.append(chunk, got);
    }
}

// Writes bytes at an offset; the count written, short when a write failed
// (errno set).
qint64 writeAt(int handle, const QByteArray &bytes, qint64 count, qint64 offset)
{
    qint64 done = 0;
    while (done < count) {
        const ssize_t written =
            ::pwrite(handle, bytes.constData() + done, static_cast<size_t>(count - done), offset + done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            break;
        }
        done += written;
    }
    return done;
}

// The temporary file becomes the file unless one is there by now. False
// when one is; other failures leave errno set and throw via `fail`.
template <class Fail> bool placeIfMissing(const QByteArray &temporary, const QByteArray &target, Fail fail)
{
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        // A file system that cannot rename without replacing: a link does
        // the same.
        if (::link(temporary.constData(), target.constData()) == 0) {
            ::unlink(temporary.constData());
            return true;
        }
    }
    if (errno == EEXIST)
        return false;
    fail(errno);
    return false;
}

// Removes a temporary file that no save holds any more, and only the very
// file that was checked.
void removeIfDead(const QByteArray &name)
{
    const int handle = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat held {
    };
    struct stat named {
    };
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::fstat(handle, &held) == 0 && S_ISREG(held.st_mode) &&
        ::lstat(name.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        ::unlink(name.constData());
    ::close(handle);
}

} // namespace

bool IsDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

void RaiseFileError(int error, const QString &detail)
{
    Raise(IsDiskFull(error) ? Err::DiskFull : Err::PathFileAccess, detail);
}

// A link is followed: the file it leads to is saved.
SaveFile::SaveFile(const QString &path, const QString &detail, Existing existing)
    : path_(path), detail_(detail), existing_(existing)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        path_ = info.canonicalFilePath();
    const QByteArray target = encoded(path_);
    struct stat old = {};
    const bool replacing = ::stat(target.constData(), &old) == 0 && existing == Existing::Replace;
    if (replacing && (!S_ISREG(old.st_mode) || ::access(target.constData(), W_OK) != 0))
        fail(EACCES);
    handle_ = createTemporary(path_, temporary_);
    if (handle_ >= 0) {
        // The new file keeps the old one's permissions.
        if (replacing)
            static_cast<void>(::fchmod(handle_, old.st_mode & 07777));
        return;
    }
    const int error = errno;
    temporary_.clear();
    if (!QFileInfo(path_).absoluteDir().exists())
        Raise(Err::PathNotFound, detail_);
    if (error != EACCES || !replacing)
        fail(error);
    // The folder takes no new files, the file may be written: in place.
    openInPlace(target);
}

SaveFile::~SaveFile()
{
    discard();
}

void SaveFile::openInPlace(const QByteArray &target)
{
    handle_ = ::open(target.constData(), O_RDWR | O_CLOEXEC);
    if (handle_ < 0)
        fail(errno);
    lockInPlace(handle_);
    if (!readAll(handle_, old_)) {
        const int error = errno;
        ::close(handle_); // the constructor fails: no destructor closes it
        handle_ = -1;
        fail(error);
    }
}

void SaveFile::write(const QByteArray &bytes)
{
    if (temporary_.isEmpty()) {
        writeInPlace(bytes);
        return;
    }
    if (writeAt(handle_, bytes, bytes.size(), 0) < bytes.size())
        fail(errno);
    if (::fsync(handle_) != 0 && errno != EINVAL)
        fail(errno);
}

// Over the old bytes from the start, never emptying the file first; the
// file is cut to the new length last.
void SaveFile::writeInPlace(const QByteArray &bytes)
{
    const qint64 written = writeAt(handle_, bytes, bytes.size(), 0);
    reached_ = std::max(reached_, written);
    int error = written < bytes.size() ? errno : 0;
    if (!error && bytes.size() < old_.size()) {
        if (::ftruncate(handle_, bytes.size()) == 0)
            reached_ = old_.size(); // the cut-off bytes go back too
        else
            error = errno;
    }
    if (!error && ::fsync(handle_) != 0 && errno != EINVAL)
        error = errno;
    if (error) {
        putOldBytesBack();
        fail(error);
    }
}

// Best effort: the error that called for it is the one reported.
void SaveFile::putOldBytesBack()
{
    writeAt(handle_, old_, std::min<qint64>(reached_, old_.size()), 0);
    static_cast<void>(::ftruncate(handle_, old_.size()));
    static_cast<void>(::fsync(handle_));
    reached_ = 0;
}

bool SaveFile::commit()
{
    bool placed = true;
    const QByteArray target = encoded(path_);
    if (!temporary_.isEmpty() && existing_ == Existing::Keep)
        placed = placeIfMissing(temporary_, target, [this](int error) { fail(error); });
    else if (!temporary_.isEmpty() && ::rename(temporary_.constData(), target.constData()) != 0)
        fail(errno);
    committed_ = placed;
    discard();
    return placed;
}

void SaveFile::syncFolder(const QString &path)
{
    const int folder = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    static_cast<void>(::fsync(folder));
    ::close(folder);
}

void SaveFile::removeLeftovers(const QString &path)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QStringList names = folder.entryList({file.fileName() + QLatin1String(Mark) + u'*'},
                                               QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (isTemporaryOf(name, file.fileName()))
            removeIfDead(encoded(folder.filePath(name)));
    }
}

void SaveFile::fail(int error) const
{
    RaiseFileError(error, detail_);
}

// An uncommitted save leaves no trace: its temporary file goes (before
// its lock), or the old bytes written over go back.
void SaveFile::discard()
{
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(temporary_.constData());
    if (handle_ >= 0 && !committed_ && temporary_.isEmpty() && reached_ > 0)
        putOldBytesBack();
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = -1;
    temporary_.clear();
}
