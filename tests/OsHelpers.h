#pragma once

// Helpers for the tests that need the operating system's help: a small file
// system of their own, and a step run by an ordinary user (root may read and
// write anything, so permissions only show for somebody else).

#include "toolkit/RuntimeError.h"
#include "toolkit/SaveFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// The pipes between a test and its child: one side waits for a byte or a
// line, the other sends it. Their results are not needed (a pipe that fails
// only ends a wait early, and the test's own checks see what follows), but
// the fortified C library marks them must-use, which a cast to void does not
// quiet.
inline void pipeSend(int end, const char *bytes, size_t size)
{
    const ssize_t sent = ::write(end, bytes, size);
    static_cast<void>(sent);
}
inline void pipeWait(int end)
{
    char byte = 0;
    const ssize_t got = ::read(end, &byte, 1);
    static_cast<void>(got);
}

// A mount that lasts as long as the object. ok() is false where the test
// may not mount anything; why() then says why.
class ScratchMount
{
public:
    ScratchMount(const QString &source, const QString &target, const char *type, unsigned long flags,
                 const char *options)
        : target_(QFile::encodeName(target))
    {
        const QByteArray from = QFile::encodeName(source);
        ok_ = ::mount(from.constData(), target_.constData(), type, flags, options) == 0;
        if (!ok_)
            why_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~ScratchMount()
    {
        if (ok_)
            ::umount2(target_.constData(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool ok() const { return ok_; }
    QString why() const { return why_; }

private:
    QByteArray target_;
    bool ok_ = false;
    QString why_;
};

// How a child process ended, and everything it wrote into its report pipe.
struct ChildRun {
    bool forked = false;
    int status = 0; // as waitpid gives it
    QByteArray report;
};

// Runs `body` in a child process, which ends when the body returns (or
// before, by the body's own doing); the body writes its report into the
// pipe end it is given.
inline ChildRun inChild(const std::function<void(int report)> &body)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        body(ends[1]);
        ::_exit(0);
    }
    ::close(ends[1]);
    ChildRun run;
    char chunk[512];
    ssize_t got = 0;
    while ((got = ::read(ends[0], chunk, sizeof chunk)) > 0)
        run.report.append(chunk, got);
    ::close(ends[0]);
    run.forked = child > 0;
    if (run.forked)
        ::waitpid(child, &run.status, 0);
    return run;
}

// What a step run by an ordinary user raised.
struct StepResult {
    bool ran = false; // false: the user could not be changed
    int error = 0;    // the run-time error's number, 0 for none, -1 when killed
    QString message;
    int signal = 0; // the signal that ended the step, 0 for none
};

// Runs a step in a child process as the user "nobody" (when the tests run as
// root; otherwise as the user running them). The step must not use test
// assertions: only its run-time error comes back.
inline StepResult asOrdinaryUser(const std::function<void()> &step)
{
    constexpr int Nobody = 65534;
    constexpr int CannotSwitch = 99;
    const ChildRun child = inChild([&](int reportEnd) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(CannotSwitch);
        QByteArray report = "0\n";
        try {
            step();
        } catch (const RuntimeError &error) {
            report = QByteArray::number(error.number()) + '\n' + error.message().toUtf8();
        } catch (...) {
            report = "-1\n";
        }
        const ssize_t written = ::write(reportEnd, report.constData(), static_cast<size_t>(report.size()));
        ::_exit(written == report.size() ? 0 : 1);
    });
    const int status = child.status;
    const QByteArray &report = child.report;
    StepResult result;
    if (child.forked && WIFSIGNALED(status)) {
        result.ran = true;
        result.error = -1;
        result.signal = WTERMSIG(status);
        result.message = QStringLiteral("killed by signal %1").arg(result.signal);
        return result;
    }
    if (!child.forked || !WIFEXITED(status) || WEXITSTATUS(status) == CannotSwitch)
        return result;
    result.ran = true;
    const qsizetype newline = report.indexOf('\n');
    result.error = report.left(newline).toInt();
    result.message = QString::fromUtf8(report.mid(newline + 1));
    return result;
}

// What a save killed between its write and its rename leaves beside the
// file: the save runs in a child that ends without cleaning up. False when
// the child could not make it.
inline bool killedSave(const QString &path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            SaveFile file(path, QString());
            file.write("5\r\n");
            ::_exit(0); // no destructor runs, as under a kill
        } catch (...) {
            ::_exit(1);
        }
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
