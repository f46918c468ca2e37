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

// When the tick after the one due at `due` is due, seen at `now`: one period
// on, or the first whole period after `now` when ticks were missed (those are
// dropped, not caught up).
inline double nextDue(double due, double periodMs, double now)
{
    double next = due + periodMs;
    if (next < now)
        next += std::ceil((now - next) / periodMs) * periodMs;
    return next;
}

} // namespace TickSchedule
