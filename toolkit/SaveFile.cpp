#include "toolkit/SaveFile.h"

#include "toolkit/PosixFiles.h"
#include "toolkit/RuntimeError.h"
#include "toolkit/SaveJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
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
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::fstat(handle, &held) == 0 && S_ISREG(held.st_mode) &&
        NamesFile(name, {held.st_dev, held.st_ino}))
        ::unlink(name.constData());
    ::close(handle);
}

} // namespace

// A link is followed: the file it leads to is saved.
SaveFile::SaveFile(const QString &path, const QString &detail, Existing existing, SaveJournal *journal)
    : path_(path), detail_(detail), existing_(existing), journal_(journal)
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
    if (!journal_)
        fail(EACCES); // nothing would keep the old content safe
    handle_ = ::open(target.constData(), O_RDWR | O_CLOEXEC);
    if (handle_ < 0)
        fail(errno);
    if (!ReadAll(handle_, old_, SaveJournal::MaxOldContent)) {
        const int error = errno;
        ::close(handle_); // the constructor fails: no destructor closes it
        handle_ = -1;
        if (error == EFBIG)
            refuseUnkept(error);
        fail(error);
    }
    journal_->add(target, old_);
}

void SaveFile::write(const QByteArray &bytes)
{
    if (temporary_.isEmpty()) {
        writeInPlace(bytes);
        return;
    }
    if (!WriteFromStart(handle_, bytes))
        fail(errno);
    if (::fsync(handle_) != 0 && errno != EINVAL)
        fail(errno);
}

// The old content is in the journal first; then the new bytes go over the
// old ones from the start, never emptying the file first, and the file is
// cut to the new length last.
void SaveFile::writeInPlace(const QByteArray &bytes)
{
    if (!journal_->writeOut())
        refuseUnkept(errno);
    touched_ = true;
    if (!WriteWhole(handle_, bytes, "save", encoded(path_))) {
        const int error = errno;
        putOldBytesBack();
        fail(error);
    }
}

// The whole old content, cut to its length; what cannot be put back stays
// in the journal, and the error that called for it is the one reported.
void SaveFile::putOldBytesBack()
{
    if (!WriteWhole(handle_, old_, "restore", encoded(path_))) {
        journal_->keep();
        stranded_ = true;
    }
    touched_ = false;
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

// The folder is read one entry at a time and each leftover removed as it
// comes, so that a folder of a great many never has all its names held.
void SaveFile::removeLeftovers(const QString &path)
{
    const QFileInfo file(path);
    const QByteArray folder = encoded(file.absolutePath());
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return;
    const QString fileName = file.fileName();
    while (const dirent *entry = ::readdir(listing)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (isTemporaryOf(name, fileName))
            removeIfDead(folder + '/' + entry->d_name);
    }
    ::closedir(listing);
}

void SaveFile::refuseUnkept(int error) const
{
    RaiseFileError(error, QStringLiteral("%1\n\nThe file is saved where it lies, and its old content cannot first be "
                                         "kept safe in %2. Nothing was saved.")
                              .arg(detail_, QDir::toNativeSeparators(journal_->file())));
}

void SaveFile::fail(int error) const
{
    if (stranded_)
        RaiseFileError(error, detail_ + QStringLiteral("\n\nIts old content could not be put back yet; it is kept "
                                                       "in %1 and put back at the next start.")
                                            .arg(QDir::toNativeSeparators(journal_->file())));
    RaiseFileError(error, detail_);
}

// An uncommitted save leaves no trace: its temporary file goes (before
// its lock), or the old bytes written over go back.
void SaveFile::discard()
{
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(temporary_.constData());
    if (handle_ >= 0 && !committed_ && temporary_.isEmpty() && touched_)
        putOldBytesBack();
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = -1;
    temporary_.clear();
}
