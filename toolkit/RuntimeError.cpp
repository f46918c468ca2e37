#include "toolkit/RuntimeError.h"

namespace {

QString describe(int number)
{
    switch (number) {
    case Err::OutOfMemory:
        return QStringLiteral("Out of memory");
    case Err::InternalError:
        return QStringLiteral("Internal error");
    case Err::Overflow:
        return QStringLiteral("Overflow");
    case Err::SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case Err::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case Err::FileNotFound:
        return QStringLiteral("File not found");
    case Err::DiskFull:
        return QStringLiteral("Disk full");
    case Err::BadFileName:
        return QStringLiteral("Bad file name");
    case Err::TooManyFiles:
        return QStringLiteral("Too many files");
    case Err::PermissionDenied:
        return QStringLiteral("Permission denied");
    case Err::PathFileAccess:
        return QStringLiteral("Path/File access error");
    case Err::PathNotFound:
        return QStringLiteral("Path not found");
    case Err::InvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case Err::InvalidPicture:
        return QStringLiteral("Invalid picture");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace

RuntimeError::RuntimeError(int number, QString detail)
    : number_(number), detail_(std::move(detail)), what_(message().toUtf8())
{
}

QString RuntimeError::description() const
{
    return describe(number_);
}

QString RuntimeError::message() const
{
    QString text = QStringLiteral("Run-time error '%1':\n\n%2").arg(QString::number(number_), description());
    if (!detail_.isEmpty())
        text += QStringLiteral("\n\n") + detail_;
    return text;
}

const char *RuntimeError::what() const noexcept
{
    return what_.constData();
}

void Raise(int number, const QString &detail)
{
    throw RuntimeError(number, detail);
}

void PassOverErrors(const std::function<void()> &step)
{
    try {
        step();
    } catch (const RuntimeError &) {
        // passed over: the next step runs
    }
}
