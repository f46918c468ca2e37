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

namespace Err {
constexpr int OutOfMemory = 7;
constexpr int InternalError = 51;
constexpr int SubscriptOutOfRange = 9;
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int DiskFull = 61;
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidPicture = 481;
} // namespace Err

[[noreturn]] void Raise(int number, const QString &detail = QString());

// One step of a routine that passes over its failing steps: a run-time
// error raised in it is dropped, and the routine goes on with the next.
void PassOverErrors(const std::function<void()> &step);
