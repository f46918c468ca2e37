/*
 * While enabled with a positive interval, the timer sits on the shared system tick at its rounded
 * period; each tick dispatches the handler unless one still runs.
 */
#include "toolkit/Timer.h"

#include "toolkit/Program.h"
#include "toolkit/TickSchedule.h"

Timer::Timer() = default;

Timer::~Timer()
{
    *alive_ = false;
    systemTick().remove(*this);
}

void Timer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    // Adding again restarts the schedule from now at the new period.
    if (enabled_)
        setEnabled(true);
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled_ && interval_ > 0)
        systemTick().add(*this, TickSchedule::period(interval_));
    else
        systemTick().remove(*this);
}

void Timer::onTimer(Handler handler)
{
    handler_ = std::move(handler);
}

void Timer::tick()
{
    if (running_)
        return; // the previous tick is still in its handler: this one is dropped
    running_ = true;
    // These copies outlive the timer if the handler destroys it.
    const std::shared_ptr<bool> alive = alive_;
    const Handler handler = handler_;
    struct Done {
        Timer &timer;
        const std::shared_ptr<bool> &alive;
        ~Done()
        {
            // Runs even when Dispatch throws, and clears the flag only on a timer that still
            // exists.
            if (*alive)
                timer.running_ = false;
        }
    } done{*this, alive};
    Program::Dispatch(handler);
}
