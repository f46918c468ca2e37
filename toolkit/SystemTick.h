#pragma once

#include <memory>
#include <vector>

class QTimer;
class Timer;

// The classic desktop system timer: every timer of the program fires on the
// same 64-a-second grid, so timers that are due together are served by one
// wake-up. A timer's first tick comes on the first grid point at least one
// period less one system tick after it was enabled.
class SystemTick
{
public:
    SystemTick();
    ~SystemTick();
    SystemTick(const SystemTick &) = delete;
    SystemTick &operator=(const SystemTick &) = delete;

    void add(Timer &timer, double periodMs);
    void remove(Timer &timer);

private:
    struct Entry {
        Timer *timer;
        double periodMs;
        double due;
    };
    void fire();
    void schedule();
    std::unique_ptr<QTimer> wake_;
    std::vector<Entry> entries_;
};

// The one system tick of the program; reset stops and forgets it.
SystemTick &systemTick();
void resetSystemTick();
