#include "core/DataFolder.h"

#include "core/InstallLayout.h"
#include "toolkit/FileSave.h"
#include "toolkit/PosixFiles.h"
#include "toolkit/Program.h"
#include "toolkit/RuntimeError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace DataFolder {

namespace {

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool canWrite(const Places &places, const QString &path)
{
    return !places.canWrite || places.canWrite(path);
}

// A Files/ folder of the program's own can keep the data files: it takes
// new files, or each of the four is there and may be written in place.
bool keepsTheFiles(const Places &places, const QString &files)
{
    if (!isFolder(files))
        return false;
    if (canWrite(places, files))
        return true;
    return std::all_of(DataNames.begin(), DataNames.end(), [&](const char *name) {
        const QString file = QDir(files).filePath(QLatin1String(name));
        return QFileInfo(file).isFile() && canWrite(places, file);
    });
}

// The shipped size files: the installed copy, else a Files/ folder of the
// program's own that cannot keep the data files.
QString seedFolder(const Places &places, const QString &programFiles)
{
    if (isFolder(places.shippedFiles))
        return places.shippedFiles;
    if (isFolder(programFiles))
        return programFiles;
    return QString();
}

QString named(const char *what, const QString &path)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QDir::toNativeSeparators(path));
}

// Makes the player's folder and those above it. A full disk is named here;
// any other failure is reported by the first file under the folder.
void makeFolder(const QString &folder)
{
    if (!MakeFolders(folder) && IsDiskFull(errno))
        RaiseFileError(errno, named("Folder", folder));
}

// Copies one shipped file, unless the player's folder has it already. The
// copy is written whole before it appears under its name, and where
// another copy of the program put the file there first, that one is used.
void seedFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        Raise(Err::PathFileAccess, named("File", source));
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        Raise(Err::PathFileAccess, named("File", source));
    // A new file, whatever the shipped file's mode: the player's umask
    // gives its mode, as for every file and folder the program makes.
    SaveNewFile({target, bytes, named("File", target), QString()});
}

void seed(const QString &from, const QString &to)
{
    for (const char *name : DataNames) {
        const QString source = QDir(from).filePath(QLatin1String(name));
        const QString target = QDir(to).filePath(QLatin1String(name));
        if (!QFileInfo::exists(target) && QFileInfo(source).isFile())
            seedFile(source, target);
    }
}

// The desktop's folder for one kind of the player's files: the variable
// when it is an absolute path (a relative one is ignored, as the desktop's
// rules for it say), else its usual place in the home folder.
QString playerHome(const char *variable, const char *usual)
{
    const QString set = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return QDir::homePath() + u'/' + QLatin1String(usual);
}

QString playerDataHome()
{
    return playerHome("XDG_DATA_HOME", ".local/share");
}

} // namespace

Places ThisRun()
{
    Places places;
    places.programFolder = Program::folder();
    places.shippedFiles =
        QDir::cleanPath(QDir(places.programFolder).filePath(QLatin1String(InstallLayout::ShippedFilesFromProgram)));
    places.playerDataHome = playerDataHome();
    places.canWrite = [](const QString &path) { return QFileInfo(path).isWritable(); };
    return places;
}

QString PlayerFolder(const QString &playerDataHome)
{
    return QDir(playerDataHome).filePath(QStringLiteral("zumbel/Files"));
}

QString JournalFile(const QString &folder)
{
    // One name for the folder however it is reached.
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256).toHex();
    return playerHome("XDG_STATE_HOME", ".local/state") + QStringLiteral("/zumbel/saving-") +
           QLatin1String(key.left(32)) + QStringLiteral(".journal");
}

QString Choose(const Places &places)
{
    const QString programFiles = QDir(places.programFolder).filePath(QStringLiteral("Files"));
    if (keepsTheFiles(places, programFiles))
        return programFiles;
    const QString from = seedFolder(places, programFiles);
    if (from.isEmpty() || places.playerDataHome.isEmpty())
        return programFiles;
    const QString playerFiles = PlayerFolder(places.playerDataHome);
    makeFolder(playerFiles);
    if (QFileInfo(playerFiles).isDir())
        seed(from, playerFiles);
    return playerFiles;
}

} // namespace DataFolder
