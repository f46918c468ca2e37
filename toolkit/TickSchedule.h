#pragma once

#include <algorithm>
#include <cmath>

// The classic desktop system timer ticks 64 times a second. A timer fires
// on whole periods of that tick; the game's speeds are per tick at this rate.
namespace TickSchedule {

constexpr double SystemTickMs = 1000.0 / 64.0;

// The real period of a timer with the given interval in milliseconds.
inline double period(int intervalMs)
{
    return std::max(1.0, std::ceil(intervalMs / SystemTickMs)) * SystemTickMs;
}

// A tick missed by a short hiccup of the system runs at once; after a longer
// stall (a message box, a paced wait inside a tick) the missed ticks are
// dropped, not caught up.
constexpr int CatchUpTicks = 4;

// When the tick after the one due at `due` is due, seen at `now`: one period
// on, or the first whole period from `now` on after a long stall.
inline double nextDue(double due, double periodMs, double now)
{
    double next = due + periodMs;
    if (now - next >= CatchUpTicks * periodMs)
        next += std::ceil((now - next) / periodMs) * periodMs;
    return next;
}

} // namespace TickSchedule
