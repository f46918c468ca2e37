#include "core/DataFolder.h"

#include "core/InstallLayout.h"
#include "toolkit/Program.h"
#include "toolkit/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataFolder {

namespace {

// An installed game ships only the size files; a read-only Files/ folder of
// the program's own may also hold the player's lives and record, which then
// go along with the sizes.
const char *const SeedNames[] = {"ImageWidths", "ImageHeights", "Lives", "LowScore"};

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The shipped size files: the installed copy, else a Files/ folder of the
// program's own that the player cannot write to.
QString seedFolder(const Places &places, const QString &programFiles)
{
    if (isFolder(places.shippedFiles))
        return places.shippedFiles;
    if (isFolder(programFiles))
        return programFiles;
    return QString();
}

void seed(const QString &from, const QString &to)
{
    for (const char *name : SeedNames) {
        const QString source = QDir(from).filePath(QLatin1String(name));
        const QString target = QDir(to).filePath(QLatin1String(name));
        if (QFileInfo::exists(target) || !QFileInfo(source).isFile())
            continue;
        if (!QFile::copy(source, target))
            Raise(Err::PathFileAccess, QStringLiteral("File: %1").arg(QDir::toNativeSeparators(target)));
        // The copy is the player's own to save, whatever the shipped file's mode.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

} // namespace

Places ThisRun()
{
    Places places;
    places.programFolder = Program::folder();
    places.shippedFiles =
        QDir::cleanPath(QDir(places.programFolder).filePath(QLatin1String(InstallLayout::ShippedFilesFromProgram)));
    places.playerDataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    places.canWrite = [](const QString &folder) { return QFileInfo(folder).isWritable(); };
    return places;
}

QString PlayerFolder(const QString &playerDataHome)
{
    return QDir(playerDataHome).filePath(QStringLiteral("zumbel/Files"));
}

QString Choose(const Places &places)
{
    const QString programFiles = QDir(places.programFolder).filePath(QStringLiteral("Files"));
    if (isFolder(programFiles) && (!places.canWrite || places.canWrite(programFiles)))
        return programFiles;
    const QString from = seedFolder(places, programFiles);
    if (from.isEmpty() || places.playerDataHome.isEmpty())
        return programFiles;
    const QString playerFiles = PlayerFolder(places.playerDataHome);
    // A folder that cannot be made is reported by the first file under it.
    if (QDir().mkpath(playerFiles))
        seed(from, playerFiles);
    return playerFiles;
}

} // namespace DataFolder
