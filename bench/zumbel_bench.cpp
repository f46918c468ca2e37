// The game's speed and memory figures, from the real program's windows on a
// real X server (run it through bench/run.sh, which starts Xvfb at 1920x1080
// and at 3840x2160 with QT_SCALE_FACTOR=2). Each figure stands beside that of
// a bare window at the same screen size and scale, measured in a process of
// its own (zumbel_bench --bare):
//   start-up: program start to the splash menu shown (1.6 s are the loader's
//             sixteen progress waits by design; goal at most 1.75 s)
//   play:     twenty seconds of a game with the cursor sweeping over the field:
//             main ticks per second against the designed 64 (goal at least
//             63.5) and the process's CPU share of one core (goal at most 3 %
//             and at most 1.2 times the bare window's)
//   tick:     median cost of one main tick with eight objects in play
//             (goal at most 20 microseconds)
//   memory:   peak resident size of the run (goal at most 80 MB and at most
//             the bare window's peak plus 25 MB)
#include "core/mdlMain.h"
#include "frontend/frmLoading.h"
#include "frontend/frmSplash.h"
#include "game/frmZumbel.h"
#include "toolkit/Program.h"
#include "toolkit/RealServices.h"
#include "toolkit/Services.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long the game and the bare window are each measured: long enough for
// the figures to settle on a machine that does other work too.
constexpr int MeasureMs = 20000;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's peak resident size (VmHWM: unlike the rusage figure, a
// child started from this process does not inherit it).
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Twenty seconds of play, while bench/run.sh sweeps the pointer to and fro over
// the field from another process, as a player's mouse would.
void play(double &ticksPerSecond, double &cpuShare)
{
    mdlMain::BombChance = 0.0f;            // no bombs: their flashes would pause the ticks
    frmSplash().ui().cmdStartGame.click(); // returns after the setup's second
    FrmZumbel &game = frmZumbel();
    const Integer ticksBefore = game.MainTicks;
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    QEventLoop loop;
    QTimer::singleShot(MeasureMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = seconds(Clock::now() - start);
    ticksPerSecond = (game.MainTicks - ticksBefore) / wall;
    cpuShare = (cpuSeconds() - cpuBefore) / wall;
}

// For comparison, on the same machine, X server and scale: a bare window
// covering the screen that repaints one small square 64 times a second, the
// least a game can do. Run as `zumbel_bench --bare` in a process of its
// own, so that its peak memory is its own; prints its CPU share and peak.
int runBareWindow()
{
    QWidget bare;
    bare.setWindowFlags(Qt::FramelessWindowHint);
    bare.setGeometry(QGuiApplication::primaryScreen()->geometry());
    bare.show();
    int frame = 0;
    QTimer repaint;
    repaint.setTimerType(Qt::PreciseTimer);
    const int span = std::max(1, bare.width() - 200);
    QObject::connect(&repaint, &QTimer::timeout, [&] { bare.update(100 + (++frame * 3) % span, 300, 60, 60); });
    repaint.start(16);
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    QEventLoop loop;
    QTimer::singleShot(MeasureMs, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("%.6f %.3f\n", (cpuSeconds() - cpuBefore) / seconds(Clock::now() - start), peakMegabytes());
    std::fflush(stdout);
    std::_Exit(0);
}

struct BareFigures {
    double cpuShare = -1;
    double peakMegabytes = -1;
};

BareFigures bareWindowFigures(const QString &program)
{
    QProcess bare;
    bare.start(program, {QStringLiteral("--bare")});
    BareFigures figures;
    if (!bare.waitForFinished(60000))
        return figures;
    const QStringList numbers = QString::fromLatin1(bare.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    if (numbers.size() == 2) {
        figures.cpuShare = numbers[0].toDouble();
        figures.peakMegabytes = numbers[1].toDouble();
    }
    return figures;
}

// The median cost of one tick with all eight slots in flight.
double tickMicroseconds()
{
    FrmZumbel &game = frmZumbel();
    game.ui().tmrMain.setEnabled(false);
    game.ui().tmrSub.setEnabled(false);
    QCursor::setPos(5, 5); // nothing is caught up there
    std::vector<double> costs;
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < mdlMain::SlotCount; ++i) {
            FallingObject &object = mdlMain::Objects(i);
            object.Active = true;
            object.Rising = true;
            object.IsBomb = false;
            object.SpeedY = -150;
            object.SpeedX = 50;
            Image &image = game.ui().imgObject(i);
            image.Move(1000.0f + 3000.0f * static_cast<float>(i), game.ui().lnBottom.Y1() - 900, 900, 900);
            image.setVisible(true);
        }
        for (int tick = 0; tick < 100; ++tick) {
            const auto start = Clock::now();
            game.tmrMain_Timer();
            costs.push_back(seconds(Clock::now() - start) * 1e6);
        }
        QCoreApplication::processEvents(); // the repaints the ticks asked for
    }
    std::nth_element(costs.begin(), costs.begin() + static_cast<long>(costs.size() / 2), costs.end());
    return costs[costs.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const auto programStart = Clock::now();
    QApplication app(argc, argv);
    const auto appReady = Clock::now();
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("--bare"))
        return runBareWindow();
    QApplication::setQuitOnLastWindowClosed(false);
    setServices(makeRealServices());
    if (argc > 1)
        Program::setFolder(QString::fromLocal8Bit(argv[1]));
    Program::Dispatch([] { frmLoading().Load(); });
    QCoreApplication::processEvents(); // the splash menu painted
    const double startup = seconds(Clock::now() - programStart);
    if (!frmSplash().isVisible()) {
        std::fprintf(stderr, "the splash menu did not come up\n");
        return 1;
    }

    double ticksPerSecond = 0, cpuShare = 0;
    play(ticksPerSecond, cpuShare);
    const double tick = tickMicroseconds();
    const double peak = peakMegabytes();
    const BareFigures bare = bareWindowFigures(QCoreApplication::applicationFilePath());

    const QScreen *screen = QGuiApplication::primaryScreen();
    std::printf("screen %dx%d pixels at scale %.0f\n", qRound(screen->geometry().width() * screen->devicePixelRatio()),
                qRound(screen->geometry().height() * screen->devicePixelRatio()), screen->devicePixelRatio());
    std::printf("start-up to splash menu: %.3f s   (goal <= 1.75 s; 1.6 s are the loader's waits;"
                " %.3f s before the loader)\n",
                startup, seconds(appReady - programStart));
    std::printf("main ticks per second:   %.2f     (goal >= 63.5; designed 64)\n", ticksPerSecond);
    std::printf("CPU share while playing: %.2f %%   bare window %.2f %%, %.2f times   (goals <= 3 %% of one core,"
                " <= 1.2 times the bare window's)\n",
                cpuShare * 100, bare.cpuShare * 100, bare.cpuShare > 0 ? cpuShare / bare.cpuShare : 0.0);
    std::printf("median main tick:        %.2f us  (goal <= 20 us, eight objects in play)\n", tick);
    std::printf("peak memory:             %.1f MB   bare window %.1f MB, %+.1f MB   (goals <= 80 MB,"
                " <= bare + 25 MB)\n",
                peak, bare.peakMegabytes, peak - bare.peakMegabytes);
    std::fflush(stdout);
    std::_Exit(0);
}
