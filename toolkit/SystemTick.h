#pragma once

#include <memory>
#include <vector>

class QTimer;

// The classic desktop system timer: every timer of the program fires on the
// same 64-a-second grid, so timers that are due together are served by one
// wake-up. A timer's first tick comes on the first grid point at least one
// period less one system tick after it was enabled.
class SystemTick
{
public:
    // Something the system tick serves: a timer.
    class Client
    {
    public:
        virtual void tick() = 0;

    protected:
        ~Client() = default;
    };

    SystemTick();
    ~SystemTick();
    SystemTick(const SystemTick &) = delete;
    SystemTick &operator=(const SystemTick &) = delete;

    void add(Client &client, double periodMs);
    void remove(Client &client);

private:
    struct Entry {
        Client *client;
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
