#pragma once

#include <QString>

#include <exception>
#include <functional>

// A run-time error of the program: the toolkit's error number and
// description, plus what failed (a file, and the line for file contents).
// Nothing catches these inside the rules; the event dispatch shows them in
// the error message box and ends the program.
class RuntimeError : public std::exception
{
public:
    RuntimeError(int number, QString detail);

    int number() const { return number_; }
    QString description() const;
    QString detail() const { return detail_; }
    // The whole text of the error message box.
    QString message() const;
    const char *what() const noexcept override;

private:
    int number_;
    QString detail_;
    QByteArray what_;
};

// The toolkit's run-time errors, each written once: its name in code, its
// number and its description.
#define ZUMBEL_RUNTIME_ERRORS(ERROR)                                                                                   \
    ERROR(Overflow, 6, "Overflow")                                                                                     \
    ERROR(OutOfMemory, 7, "Out of memory")                                                                             \
    ERROR(SubscriptOutOfRange, 9, "Subscript out of range")                                                            \
    ERROR(TypeMismatch, 13, "Type mismatch")                                                                           \
    ERROR(InternalError, 51, "Internal error")                                                                         \
    ERROR(FileNotFound, 53, "File not found")                                                                          \
    ERROR(DiskFull, 61, "Disk full")                                                                                   \
    ERROR(BadFileName, 64, "Bad file name")                                                                            \
    ERROR(TooManyFiles, 67, "Too many files")                                                                          \
    ERROR(PermissionDenied, 70, "Permission denied")                                                                   \
    ERROR(PathFileAccess, 75, "Path/File access error")                                                                \
    ERROR(PathNotFound, 76, "Path not found")                                                                          \
    ERROR(InvalidPropertyValue, 380, "Invalid property value")                                                         \
    ERROR(InvalidPicture, 481, "Invalid picture")

namespace Err {
#define ZUMBEL_ERROR_NUMBER(name, number, description) constexpr int name = number;
ZUMBEL_RUNTIME_ERRORS(ZUMBEL_ERROR_NUMBER)
#undef ZUMBEL_ERROR_NUMBER
} // namespace Err

[[noreturn]] void Raise(int number, const QString &detail = QString());

// One step of a routine that passes over its failing steps: a run-time
// error raised in it is dropped, and the routine goes on with the next.
void PassOverErrors(const std::function<void()> &step);
