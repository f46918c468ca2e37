#include "toolkit/SaveJournal.h"

#include "toolkit/RuntimeError.h"
#include "toolkit/SaveFile.h"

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

SaveJournal::StepHook Hook;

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

// Takes `count` bytes at `at` followed by `end`; false when they are not there.
bool take(const QByteArray &text, qsizetype &at, qsizetype count, char end, QByteArray &out)
{
    if (count < 0 || at + count >= text.size() || text[at + count] != end)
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
        bool pathOk = false;
        bool oldOk = false;
        if (words.size() != 3 || words[0] != "file")
            return false;
        const qsizetype pathSize = words[1].toLongLong(&pathOk);
        const qsizetype oldSize = words[2].toLongLong(&oldOk);
        at = lineEnd + 1;
        QByteArray path;
        QByteArray old;
        if (!pathOk || !oldOk || !take(text, at, pathSize, '\n', path) || !take(text, at, oldSize, '\n', old))
            return false;
        files.emplace_back(path, old);
    }
}

// Makes a folder and those above it that are missing.
void makeFolders(const QString &folder)
{
    QString made;
    for (const QString &part : QDir::cleanPath(folder).split(u'/')) {
        made += part + u'/';
        if (!part.isEmpty())
            static_cast<void>(::mkdir(QFile::encodeName(made).constData(), 0777));
    }
}

// Makes the folder's entry of a file lasting. False with errno set when
// the folder cannot be flushed (a file system that cannot flush a folder
// at all is taken as flushed).
bool syncFolderOf(const QString &file)
{
    const int folder =
        ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(folder);
    errno = error;
    return synced;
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

} // namespace

bool WriteFromStart(int handle, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(handle, bytes.constData() + done, static_cast<size_t>(bytes.size() - done),
                                         static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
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
    if (const int error = SaveJournal::step((name + ": write").constData(), file)) {
        errno = error;
        return false;
    }
    if (!WriteFromStart(handle, bytes))
        return false;
    if (const int error = SaveJournal::step((name + ": cut").constData(), file)) {
        errno = error;
        return false;
    }
    if (::ftruncate(handle, bytes.size()) != 0)
        return false;
    if (const int error = SaveJournal::step((name + ": sync").constData(), file)) {
        errno = error;
        return false;
    }
    return ::fsync(handle) == 0 || errno == EINVAL;
}

SaveJournal::SaveJournal(QString file) : file_(std::move(file)) {}

SaveJournal::~SaveJournal()
{
    if (!onDisk_ || kept_)
        return;
    const QByteArray path = QFile::encodeName(file_);
    if (step("journal: remove", path) == 0 && ::unlink(path.constData()) == 0)
        static_cast<void>(syncFolderOf(file_));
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
    makeFolders(QFileInfo(file_).absolutePath());
    const int handle = ::open(next.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (handle < 0)
        return false;
    const bool whole = WriteWhole(handle, text, "journal", path);
    int error = errno;
    ::close(handle);
    if (whole && (error = step("journal: rename", path)) == 0 && ::rename(next.constData(), path.constData()) == 0) {
        onDisk_ = true;
        if ((error = step("journal: sync folder", path)) == 0 && syncFolderOf(file_)) {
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

void SaveJournal::recover(const QString &file, const QStringList &files)
{
    const QByteArray path = QFile::encodeName(file);
    ::unlink((path + NewSuffix).constData()); // a journal never finished: its save never began
    QFile in(file);
    if (!in.exists())
        return;
    if (!in.open(QIODevice::ReadOnly))
        raiseUnreadable(file);
    const QByteArray text = in.readAll();
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    if (in.error() != QFileDevice::NoError || !decode(text, entries))
        raiseUnreadable(file);
    QStringList allowed = files; // a file is saved where its link leads
    for (const QString &name : files)
        allowed << QFileInfo(name).canonicalFilePath();
    for (const auto &[target, old] : entries) {
        if (!allowed.contains(QFile::decodeName(target)))
            raiseUnreadable(file);
    }
    for (const auto &[target, old] : entries) {
        const QString detail =
            QStringLiteral("File: %1\n\nA save of this file did not finish, and its old content, kept in %2, "
                           "cannot be put back.")
                .arg(shown(QFile::decodeName(target)), shown(file));
        const int handle = ::open(target.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (handle < 0)
            RaiseFileError(errno, detail);
        const bool whole = WriteWhole(handle, old, "recover", target);
        const int error = errno;
        ::close(handle);
        if (!whole)
            RaiseFileError(error, detail);
    }
    if (step("recover: remove journal", path) == 0 && ::unlink(path.constData()) == 0)
        static_cast<void>(syncFolderOf(file));
}

void SaveJournal::setStepHook(StepHook hook)
{
    Hook = std::move(hook);
}

int SaveJournal::step(const char *name, const QByteArray &file)
{
    return Hook ? Hook(name, file) : 0;
}
