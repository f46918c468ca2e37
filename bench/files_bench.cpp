// The data files' figures, without a display (QT_QPA_PLATFORM=offscreen):
//   start:    the start's data-file steps (leftovers cleared, files made,
//             four files read, defaults), median of many runs
//   lives:    one save of the Lives file, beside the file (temporary file
//             and rename), median
//   sizes:    one save of the size pair, beside the files, median
//   in place: the same two saves where the folder takes no new files, run
//             as an ordinary user (when started as root, as "nobody")
//   leftovers: a start that finds 100,000 leftover temporary files: how long
//             clearing them takes and how much the process grows by it
#include "core/DataFiles.h"
#include "core/mdlMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 300;
constexpr int Leftovers = 100000;

double medianMs(const std::function<void()> &step)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        const auto began = Clock::now();
        step();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void useFolder(const QString &files)
{
    DataFiles::NameDataFiles(files);
}

void saves(const char *how)
{
    using namespace mdlMain;
    std::printf("lives %s: %.3f ms\n", how, medianMs([] { DataFiles::WriteNumberFile(LivesFile, 5); }));
    std::printf("sizes %s: %.3f ms\n", how, medianMs([] { DataFiles::WriteSizeFiles(); }));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString files = scratch.path() + QStringLiteral("/Files");
    QDir().mkpath(files);
    if (qEnvironmentVariableIsEmpty("XDG_STATE_HOME"))
        qputenv("XDG_STATE_HOME", QFile::encodeName(scratch.path() + QStringLiteral("/state")));
    QDir().mkpath(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/zumbel"));
    useFolder(files);
    DataFiles::LoadDataFiles();
    std::printf("start: %.3f ms\n", medianMs(DataFiles::LoadDataFiles));
    saves("beside");

    // In place: the folder takes no new files.
    ::chmod(QFile::encodeName(scratch.path()).constData(), 0755);
    for (const char *name : {"/ImageWidths", "/ImageHeights", "/Lives", "/LowScore"})
        ::chmod(QFile::encodeName(files + QLatin1String(name)).constData(), 0666);
    ::chmod(QFile::encodeName(qEnvironmentVariable("XDG_STATE_HOME")).constData(), 0777);
    ::chmod(QFile::encodeName(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/zumbel")).constData(), 0777);
    ::chmod(QFile::encodeName(files).constData(), 0555);
    std::fflush(stdout); // the child's output must not repeat the parent's
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(1);
        saves("in place");
        std::fflush(stdout);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(QFile::encodeName(files).constData(), 0755);

    for (int i = 0; i < Leftovers; ++i) {
        const QByteArray name =
            QFile::encodeName(files + QStringLiteral("/Lives.zumbel-saving.%1").arg(i, 6, 36, QLatin1Char('0')));
        const int handle = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
        if (handle >= 0)
            ::close(handle);
    }
    const long before = residentKb();
    const auto began = Clock::now();
    DataFiles::RemoveLeftoverSaves();
    const double took = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("leftovers: %d cleared in %.2f s, resident %ld kB before, %ld kB after (+%ld kB), %lld left\n",
                Leftovers, took, before, residentKb(), residentKb() - before,
                static_cast<long long>(QDir(files).entryList(QDir::Files).size()) - 4);
    return 0;
}
