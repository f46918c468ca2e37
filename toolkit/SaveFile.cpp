#include "toolkit/SaveFile.h"

#include "toolkit/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int NameAttempts = 100;
constexpr int RandomLetters = 6;
constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool isFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// A new file "<path>.XXXXXX" that nobody else has; the name goes to
// `temporary`. -1 with errno set when none can be made.
int createTemporary(const QString &path, QByteArray &temporary)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        QByteArray name = encoded(path) + '.';
        for (int i = 0; i < RandomLetters; ++i)
            name += Letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof Letters) - 1)];
        const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0 || errno != EEXIST) {
            temporary = name;
            return handle;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

// A link is followed: the file it leads to is saved.
SaveFile::SaveFile(const QString &path, const QString &detail) : path_(path), detail_(detail)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        path_ = info.canonicalFilePath();
    const QByteArray target = encoded(path_);
    struct stat old = {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || ::access(target.constData(), W_OK) != 0))
        fail(EACCES);
    handle_ = createTemporary(path_, temporary_);
    if (handle_ >= 0) {
        // The new file keeps the old one's permissions.
        if (exists)
            static_cast<void>(::fchmod(handle_, old.st_mode & 07777));
        return;
    }
    const int error = errno;
    temporary_.clear();
    if (!QFileInfo(path_).absoluteDir().exists())
        Raise(Err::PathNotFound, detail_);
    if (error != EACCES || !exists)
        fail(error);
    // The folder takes no new files, the file may be written: in place.
    handle_ = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (handle_ < 0)
        fail(errno);
}

SaveFile::~SaveFile()
{
    discard();
}

void SaveFile::write(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(handle_, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
    if (::fsync(handle_) != 0 && errno != EINVAL)
        fail(errno);
    const int handle = handle_;
    handle_ = -1;
    if (::close(handle) != 0 && errno != EINTR)
        fail(errno);
}

void SaveFile::commit()
{
    if (!temporary_.isEmpty() && ::rename(temporary_.constData(), encoded(path_).constData()) != 0)
        fail(errno);
    committed_ = true;
}

void SaveFile::syncFolder(const QString &path)
{
    const int folder = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    static_cast<void>(::fsync(folder));
    ::close(folder);
}

void SaveFile::fail(int error) const
{
    Raise(isFull(error) ? Err::DiskFull : Err::PathFileAccess, detail_);
}

void SaveFile::discard()
{
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = -1;
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(temporary_.constData());
}
