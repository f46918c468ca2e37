#include "toolkit/SystemTick.h"

#include "toolkit/TickSchedule.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

double nowMs()
{
    using Ms = std::chrono::duration<double, std::milli>;
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The first grid point at or after a time.
double gridPointFrom(double ms)
{
    return std::ceil(ms / TickSchedule::SystemTickMs) * TickSchedule::SystemTickMs;
}

// Due times closer than this to a wake-up are served by it.
constexpr double Slack = 0.5;

// Left to the operating system when the process ends without a reset.
struct TheTick {
    ~TheTick() { static_cast<void>(tick.release()); }
    std::unique_ptr<SystemTick> tick;
};
TheTick theTick;

} // namespace

SystemTick &systemTick()
{
    if (!theTick.tick)
        theTick.tick = std::make_unique<SystemTick>();
    return *theTick.tick;
}

void resetSystemTick()
{
    theTick.tick.reset();
}

SystemTick::SystemTick() : wake_(std::make_unique<QTimer>())
{
    wake_->setSingleShot(true);
    wake_->setTimerType(Qt::PreciseTimer);
    QObject::connect(wake_.get(), &QTimer::timeout, [this] { fire(); });
}

SystemTick::~SystemTick() = default;

void SystemTick::add(Client &client, double periodMs)
{
    remove(client);
    const double due = gridPointFrom(nowMs() + periodMs - TickSchedule::SystemTickMs);
    entries_.push_back({&client, periodMs, due});
    schedule();
}

void SystemTick::remove(Client &client)
{
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [&](const Entry &e) { return e.client == &client; }),
        entries_.end());
}

void SystemTick::fire()
{
    const double now = nowMs();
    std::vector<Client *> due;
    for (Entry &e : entries_) {
        if (e.due <= now + Slack) {
            e.due = TickSchedule::nextDue(e.due, e.periodMs, now);
            due.push_back(e.client);
        }
    }
    schedule();
    // A handler may stop or destroy another timer that is due as well.
    for (Client *client : due) {
        const bool stillThere =
            std::any_of(entries_.begin(), entries_.end(), [&](const Entry &e) { return e.client == client; });
        if (stillThere)
            client->tick();
    }
}

void SystemTick::schedule()
{
    if (entries_.empty()) {
        wake_->stop();
        return;
    }
    double next = entries_.front().due;
    for (const Entry &e : entries_)
        next = std::min(next, e.due);
    wake_->start(std::max(0, static_cast<int>(std::ceil(next - nowMs()))));
}
