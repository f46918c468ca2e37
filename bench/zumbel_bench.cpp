// The game's speed and memory figures, from the real program's windows on a
// real X server (run it through bench/run.sh, which starts Xvfb at 1920x1080):
//   start-up: program start to the splash menu shown (1.6 s are the loader's
//             sixteen progress waits by design; goal at most 1.75 s)
//   play:     ten seconds of a game with the cursor sweeping over the field:
//             main ticks per second against the designed 64 (goal at least
//             63.5) and the process's CPU share of one core (goal at most 3 %)
//   tick:     median cost of one main tick with eight objects in play
//             (goal at most 20 microseconds)
//   memory:   peak resident size of the run (goal at most 80 MB)
#include "core/mdlMain.h"
#include "frontend/frmLoading.h"
#include "frontend/frmSplash.h"
#include "game/frmZumbel.h"
#include "toolkit/Program.h"
#include "toolkit/Services.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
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

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Ten seconds of play, while bench/run.sh sweeps the pointer to and fro over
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
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = seconds(Clock::now() - start);
    ticksPerSecond = (game.MainTicks - ticksBefore) / wall;
    cpuShare = (cpuSeconds() - cpuBefore) / wall;
}

// For comparison, on the same machine and X server: a bare window that
// repaints one small square 64 times a second, the least a game can do.
double referenceCpuShare()
{
    QWidget bare;
    bare.setWindowFlags(Qt::FramelessWindowHint);
    bare.setGeometry(0, 0, 1920, 1080);
    bare.show();
    int frame = 0;
    QTimer repaint;
    repaint.setTimerType(Qt::PreciseTimer);
    QObject::connect(&repaint, &QTimer::timeout, [&] { bare.update(100 + (++frame * 3) % 1600, 300, 60, 60); });
    repaint.start(16);
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return (cpuSeconds() - cpuBefore) / seconds(Clock::now() - start);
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
    const double reference = referenceCpuShare();

    std::printf("start-up to splash menu: %.3f s   (goal <= 1.75 s; 1.6 s are the loader's waits;"
                " %.3f s before the loader)\n",
                startup, seconds(appReady - programStart));
    std::printf("main ticks per second:   %.2f     (goal >= 63.5; designed 64)\n", ticksPerSecond);
    std::printf("CPU share while playing: %.2f %%   (goal <= 3 %% of one core)\n", cpuShare * 100);
    std::printf("  for comparison, a bare window repainting one square 64 times a second: %.2f %%\n", reference * 100);
    std::printf("median main tick:        %.2f us  (goal <= 20 us, eight objects in play)\n", tick);
    std::printf("peak memory:             %.1f MB   (goal <= 80 MB)\n", peakMegabytes());
    std::fflush(stdout);
    std::_Exit(0);
}
