#pragma once

#include "toolkit/Handler.h"
#include "toolkit/SystemTick.h"

#include <memory>

// A timer. An interval of 1 ms ticks at the classic desktop rate, 64 times a
// second; longer intervals round up to whole 15.625 ms periods. A tick that
// falls due while the timer's own handler still runs is dropped. The
// handler may unload the timer's window: the tick then touches the timer no
// more.
class Timer : public SystemTick::Client
{
public:
    Timer();
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    int Interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void onTimer(Handler handler);
    // One tick, as the timer gives it.
    void tick() override;

private:
    int interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
    Handler handler_;
    // False once the timer is gone; a running tick holds a copy.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
