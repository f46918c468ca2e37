#pragma once

#include "toolkit/RuntimeError.h"
#include "toolkit/Services.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// The program ended (End, Esc, Exit, or a run-time error) while a test ran.
struct ProgramEnded {
    int status;
};

// Services that a test steers: the cursor where the test puts it, a clock
// that only sleeps move, scripted random draws, and message boxes recorded
// instead of shown.
class FakeServices : public Services
{
public:
    QPoint cursor{0, 0};
    std::uint32_t clock = 100000;
    std::vector<std::uint32_t> sleeps;
    int processed = 0;
    QSize screen{1024, 768};
    QPoint screenCorner{0, 0};  // the primary monitor's corner on the desktop
    std::vector<QRect> desktop; // every monitor; none: the primary one alone
    double twipsPerPixel = 15.0;
    std::deque<float> draws; // next rnd() values; 0.99 when empty
    int reseeds = 0;
    QStringList messages;
    QStringList errors;
    // Runs inside processEvents, e.g. to press a key during a wait.
    std::function<void()> onProcessEvents;
    // Runs inside messageBox after it was recorded.
    std::function<void(const QString &)> onMessage;
    // The frame the window manager says it will draw; none by default.
    std::optional<QMargins> frame;

    QPoint cursorPos() override { return cursor; }
    std::uint32_t timeGetTime() override { return clock; }
    void sleep(std::uint32_t ms) override
    {
        sleeps.push_back(ms);
        clock += ms;
    }
    QSize screenPixels() override { return screen; }
    QPoint screenOrigin() override { return screenCorner; }
    std::vector<QRect> monitors() override { return desktop.empty() ? Services::monitors() : desktop; }
    std::optional<QMargins> windowFrame(QWidget & /*window*/) override { return frame; }
    double twipsPerPixelX() override { return twipsPerPixel; }
    double twipsPerPixelY() override { return twipsPerPixel; }
    float rnd() override
    {
        if (draws.empty())
            return 0.99f;
        const float r = draws.front();
        draws.pop_front();
        return r;
    }
    void randomize() override { ++reseeds; }
    void messageBox(const QString &text) override
    {
        messages << text;
        if (onMessage)
            onMessage(text);
    }
    void processEvents() override
    {
        ++processed;
        if (onProcessEvents) {
            auto hook = onProcessEvents;
            hook();
        }
    }
    [[noreturn]] void endProgram(int status) override { throw ProgramEnded{status}; }
    [[noreturn]] void fatalError(const RuntimeError &error) override
    {
        errors << error.message();
        throw ProgramEnded{1};
    }
};
