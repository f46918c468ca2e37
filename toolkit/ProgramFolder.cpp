// Where the program file is, found by the bytes the system names it with.
#include "toolkit/Program.h"

#include "toolkit/RuntimeError.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <unistd.h>

namespace Program {

namespace {

// A folder's name as the player can read it: each part that is UTF-8 text
// as it stands, in the others every byte that is not plain ASCII as \xHH.
QString shown(const QByteArray &folder)
{
    QStringList parts;
    for (const QByteArray &part : folder.split('/')) {
        if (QFile::encodeName(QFile::decodeName(part)) == part) {
            parts << QFile::decodeName(part);
            continue;
        }
        QString escaped;
        for (const char byte : part) {
            const auto code = static_cast<unsigned char>(byte);
            escaped +=
                code < 0x80 ? QString(QLatin1Char(byte)) : QStringLiteral("\\x") + QString::number(code, 16).toUpper();
        }
        parts << escaped;
    }
    return parts.join(u'/');
}

} // namespace

QByteArray runningFile()
{
    char link[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", link, sizeof link);
    if (length > 0 && static_cast<size_t>(length) < sizeof link)
        return QByteArray(link, length);
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

QString folderOfFile(const QByteArray &programFile)
{
    const qsizetype slash = programFile.lastIndexOf('/');
    if (!programFile.startsWith('/') || slash < 0)
        Raise(Err::PathNotFound, QStringLiteral("Program folder: the system does not say where the program is"));
    const QByteArray folder = slash == 0 ? QByteArray("/") : programFile.left(slash);
    const QString name = QFile::decodeName(folder);
    if (QFile::encodeName(name) != folder)
        Raise(Err::BadFileName,
              QStringLiteral("Program folder: %1\n\nThe folder's name is not UTF-8 text, so the files in it cannot "
                             "be named. Rename the folder, or move the game into one whose name is.")
                  .arg(shown(folder)));
    return name;
}

} // namespace Program
