#include "toolkit/SaveJournal.h"

#include "toolkit/RuntimeError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Heading[] = "save journal 1\n";
constexpr char NewSuffix[] = ".new"; // the journal being written, before its rename
constexpr int MaxLengthDigits = 18;  // far beyond MaxBytes, far below overflowing

QByteArray checksum(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The journal's bytes: a heading, each file as its path and old content
// with their lengths, and a checksum over all of it.
QByteArray encode(const QByteArray &header, const std::vector<std::pair<QByteArray, QByteArray>> &files)
{
    QByteArray text = header;
    for (const auto &[path, old] : files) {
        text += "file " + QByteArray::number(path.size()) + ' ' + QByteArray::number(old.size()) + '\n';
        text += path + '\n' + old + '\n';
    }
    return text + "end " + checksum(text) + '\n';
}

// A length as the journal writes it: plain digits, and few enough of them
// that any sum with it is safe; -1 for anything else.
qsizetype length(const QByteArray &word)
{
    if (word.isEmpty() || word.size() > MaxLengthDigits)
        return -1;
    qsizetype value = 0;
    for (const char digit : word) {
        if (digit < '0' || digit > '9')
            return -1;
        value = value * 10 + (digit - '0');
    }
    return value;
}

// Takes `count` bytes at `at` followed by `end`; false when they are not there.
bool take(const QByteArray &text, qsizetype &at, qsizetype count, char end, QByteArray &out)
{
    if (count < 0 || count >= text.size() - at || text[at + count] != end)
        return false;
    out = text.mid(at, count);
    at += count + 1;
    return true;
}

// The files of a journal's bytes; false when they are not a whole journal.
bool decode(const QByteArray &text, std::vector<std::pair<QByteArray, QByteArray>> &files)
{
    if (!text.startsWith(Heading))
        return false;
    qsizetype at = sizeof Heading - 1;
    for (;;) {
        const qsizetype lineEnd = text.indexOf('\n', at);
        if (lineEnd < 0)
            return false;
        const QList<QByteArray> words = text.mid(at, lineEnd - at).split(' ');
        if (words.size() == 2 && words[0] == "end")
            return words[1] == checksum(text.left(at)) && lineEnd + 1 == text.size();
        if (words.size() != 3 || words[0] != "file" || files.size() >= SaveJournal::MaxFiles)
            return false;
        at = lineEnd + 1;
        QByteArray path;
        QByteArray old;
        if (!take(text, at, length(words[1]), '\n', path) || !take(text, at, length(words[2]), '\n', old))
            return false;
        files.emplace_back(path, old);
    }
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void raiseUnreadable(const QString &journal)
{
    Raise(Err::PathFileAccess,
          QStringLiteral("File: %1\n\nThis journal of a save that did not finish cannot be read, so the files it "
                         "kept may be half saved. Check them, then remove the journal.")
              .arg(shown(journal)));
}

// Whether an open file is a regular one.
bool isRegular(int handle)
{
    struct stat info {
    };
    return ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode);
}

// The journal's bytes, read without following a link or waiting on a pipe
// or a device, and never more than a journal can honestly hold; the id of
// the very file read goes to `id`. False when there is no journal.
bool readJournal(const QString &file, QByteArray &text, FileId &id)
{
    const Descriptor journal(
        ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (journal.get() < 0 && errno == ENOENT)
        return false;
    struct stat info {
    };
    if (journal.get() < 0 || ::fstat(journal.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > SaveJournal::MaxBytes || !ReadAll(journal.get(), text, SaveJournal::MaxBytes))
        raiseUnreadable(file);
    id = {info.st_dev, info.st_ino};
    return true;
}

// A file that the journal may put back: one of `files` (or where its link
// leads, which is what a save writes), and a regular file or none.
bool mayPutBack(const QByteArray &target, const QStringList &files)
{
    QStringList allowed = files;
    for (const QString &name : files)
        allowed << QFileInfo(name).canonicalFilePath();
    struct stat info {
    };
    const bool regularOrNone = ::lstat(target.constData(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
    return allowed.contains(QFile::decodeName(target)) && regularOrNone;
}

void putBack(const QByteArray &target, const QByteArray &old, const QString &journal)
{
    const QString detail = QStringLiteral("File: %1\n\nA save of this file did not finish, and its old content, kept "
                                          "in %2, cannot be put back.")
                               .arg(shown(QFile::decodeName(target)), shown(journal));
    const Descriptor file(::open(target.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (file.get() < 0 && (errno == ELOOP || errno == ENXIO))
        raiseUnreadable(journal); // no longer a regular file
    if (file.get() < 0)
        RaiseFileError(errno, detail);
    if (!isRegular(file.get()))
        raiseUnreadable(journal);
    if (!WriteWhole(file.get(), old, "recover", target))
        RaiseFileError(errno, detail);
}

// Removes the journal at `path` if it is still the file `id`, and flushes
// its folder.
void removeJournal(const QByteArray &path, const FileId &id, const char *stepName)
{
    if (SaveStep(stepName, path) == 0 && NamesFile(path, id) && ::unlink(path.constData()) == 0)
        static_cast<void>(SyncFolderOf(QFile::decodeName(path)));
}

} // namespace

SaveJournal::SaveJournal(QString file) : file_(std::move(file)) {}

SaveJournal::~SaveJournal()
{
    if (!kept_)
        remove();
}

void SaveJournal::add(const QByteArray &path, const QByteArray &old)
{
    entries_.push_back({path, old});
    written_ = false;
}

bool SaveJournal::writeOut()
{
    if (written_)
        return true;
    std::vector<std::pair<QByteArray, QByteArray>> files;
    for (const Entry &entry : entries_)
        files.emplace_back(entry.path, entry.old);
    const QByteArray text = encode(Heading, files);
    const QByteArray path = QFile::encodeName(file_);
    const QByteArray next = path + NewSuffix;
    static_cast<void>(MakeFolders(QFileInfo(file_).absolutePath()));
    ::unlink(next.constData()); // whatever an earlier save left: a new file is made
    const int handle = ::open(next.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0)
        return false;
    FileId id;
    const bool whole = IdOf(handle, id) && WriteWhole(handle, text, "journal", path);
    int error = errno;
    ::close(handle);
    if (whole && (error = SaveStep("journal: rename", path)) == 0 &&
        ::rename(next.constData(), path.constData()) == 0) {
        onDisk_ = true;
        onDiskId_ = id;
        if ((error = SaveStep("journal: sync folder", path)) == 0 && SyncFolderOf(file_)) {
            written_ = true;
            return true;
        }
        error = error ? error : errno;
    } else {
        error = error ? error : errno;
        ::unlink(next.constData());
    }
    errno = error;
    return false;
}

void SaveJournal::remove()
{
    if (!onDisk_)
        return;
    onDisk_ = false;
    removeJournal(QFile::encodeName(file_), onDiskId_, "journal: remove");
}

void SaveJournal::recover(const QString &file, const QStringList &files)
{
    const QByteArray path = QFile::encodeName(file);
    ::unlink((path + NewSuffix).constData()); // a journal never finished: its save never began
    QByteArray text;
    FileId id;
    if (!readJournal(file, text, id))
        return;
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    if (!decode(text, entries))
        raiseUnreadable(file);
    for (const auto &[target, old] : entries) {
        if (!mayPutBack(target, files))
            raiseUnreadable(file);
    }
    for (const auto &[target, old] : entries)
        putBack(target, old, file);
    removeJournal(path, id, "recover: remove journal");
}
