/*
 * Wraps the POSIX calls that saves and reads share, and maps their errno to the toolkit's error
 * numbers. Each changing step of WriteWhole first goes through stepAllowed, where the save-step
 * hook may inject an errno and so make tests fail a save at that step. WriteWhole chains writing,
 * cutting and syncing, and stops at the first failure with errno left set. Reads and writes use
 * pread and pwrite from offset 0, so a descriptor's current position never matters. FileId
 * compares device and inode, which lets callers remove a file only while its name still leads to
 * it.
 */
#include "toolkit/PosixFiles.h"

#include "toolkit/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 ReadChunk = 4096;

// The hook is process-wide and empty by default, so steps are allowed.
SaveStepHook Hook;

// Runs the hook on a step; false with its errno when it makes it fail.
bool stepAllowed(const QByteArray &stepName, const char *part, const QByteArray &file)
{
    // The step name gets the part appended, for example "save" plus ": write".
    if (const int error = SaveStep((stepName + part).constData(), file)) {
        errno = error;
        return false;
    }
    return true;
}

} // namespace

bool IsDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

int FileErrorNumber(int error)
{
    // EMFILE is the per-process limit and ENFILE the system-wide one.
    if (error == EMFILE || error == ENFILE)
        return Err::TooManyFiles;
    return IsDiskFull(error) ? Err::DiskFull : Err::PathFileAccess;
}

void RaiseFileError(int error, const QString &detail)
{
    Raise(FileErrorNumber(error), detail);
}

void IgnoreFileSizeLimitSignal()
{
    struct sigaction ignore {
    };
    // With SIGXFSZ ignored, an oversized write fails with EFBIG instead of ending the process.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

Descriptor::~Descriptor()
{
    if (handle_ >= 0)
        ::close(handle_);
}

bool WriteFromStart(int handle, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        // Writing at offset done resumes a partial write where it stopped.
        const ssize_t written = ::pwrite(handle, bytes.constData() + done, static_cast<size_t>(bytes.size() - done),
                                         static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, so ENOSPC stands in to give callers one.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

bool WriteWhole(int handle, const QByteArray &bytes, const char *stepName, const QByteArray &file)
{
    const QByteArray name(stepName);
    // The cut follows the write so that shorter content leaves no old tail. An fsync EINVAL means
    // the file cannot be synced and is taken as success.
    return stepAllowed(name, ": write", file) && WriteFromStart(handle, bytes) && stepAllowed(name, ": cut", file) &&
           ::ftruncate(handle, bytes.size()) == 0 && stepAllowed(name, ": sync", file) &&
           (::fsync(handle) == 0 || errno == EINVAL);
}

bool ReadAll(int handle, QByteArray &content, qint64 limit)
{
    content.clear();
    for (;;) {
        const qint64 room = limit - content.size();
        if (room < 0) {
            content.clear();
            errno = EFBIG;
            return false;
        }
        // One byte past the limit is asked for, to tell a file of the
        // limit's length from a longer one.
        const qint64 wanted = std::min(ReadChunk, room + 1);
        const qsizetype at = content.size();
        content.resize(at + wanted);
        const ssize_t got = ::pread(handle, content.data() + at, static_cast<size_t>(wanted), static_cast<off_t>(at));
        // This shrinks to what was actually read, or back to at on an error.
        content.resize(at + std::max<ssize_t>(got, 0));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
    }
}

bool SyncFolder(const QString &folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0 || errno == EINVAL;
    // errno is saved because close may overwrite it.
    const int error = errno;
    ::close(handle);
    errno = error;
    return synced;
}

bool SyncFolderOf(const QString &file)
{
    return SyncFolder(QFileInfo(file).absolutePath());
}

bool MakeFolders(const QString &folder)
{
    QString made;
    // "/a/b" splits into "", "a" and "b". This makes "/a/" and then "/a/b/", so absolute paths
    // stay absolute, and folders that already exist are accepted.
    for (const QString &part : QDir::cleanPath(folder).split(u'/')) {
        made += part + u'/';
        if (!part.isEmpty() && ::mkdir(QFile::encodeName(made).constData(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool IdOf(int handle, FileId &id)
{
    struct stat info {
    };
    if (::fstat(handle, &info) != 0)
        return false;
    id = {info.st_dev, info.st_ino};
    return true;
}

bool NamesFile(const QByteArray &name, const FileId &id)
{
    struct stat named {
    };
    // lstat compares a symbolic link itself, not its target.
    return ::lstat(name.constData(), &named) == 0 && named.st_dev == id.device && named.st_ino == id.inode;
}

void SetSaveStepHook(SaveStepHook hook)
{
    Hook = std::move(hook);
}

int SaveStep(const char *name, const QByteArray &file)
{
    return Hook ? Hook(name, file) : 0;
}
