/*
 * Drives the ActiveWindow rule through tables of window-system events and checks where each table
 * row ends up. FakeWindow implements Activatable over a Desk that holds three windows and records
 * which one last took the keyboard. Each Step first changes the fake's own state and then reports
 * the event to ActiveWindow, so the rule already sees the new state when it asks onScreen. A Row
 * gives its steps, the window expected as current, how many Activate raises each window got, and
 * who holds the keyboard. ActiveWindow keeps its state in statics between calls, so reset runs
 * around the test and before every row.
 */
#include "toolkit/ActiveWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// Declared ahead because FakeWindow keeps a reference to its Desk and takeKeyboard writes into it.
struct Desk;

// A window as the rule sees it: whether it is on screen, whether the
// switcher offers it, how often it raised Activate. Who has the keyboard
// is the desk's.
class FakeWindow : public Activatable
{
public:
    FakeWindow(Desk &desk, const char *name) : desk_(desk), name(name) {}
    // A minimised window counts as off screen even while shown stays true.
    bool onScreen() const override { return shown && !minimised; }
    // Defined after Desk, whose members it needs.
    void takeKeyboard() override;
    void offerToSwitcher(bool on) override { offered = on; }
    void raiseActivate() override { ++activations; }

    // The desk this window is a member of, so the reference lives exactly as long as the window.
    Desk &desk_;
    const char *name;
    bool shown = false;
    bool minimised = false;
    bool offered = false;
    // Rows compare these counts; showing a window raises Activate once, so three shows alone give
    // {1, 1, 1}.
    int activations = 0;
};

// The program's three windows, the splash menu below the game and the
// sizing tool over it, and the keyboard (nullptr: another program has it).
struct Desk {
    // Only a reference to the Desk is stored here, so passing *this while the Desk is still being
    // built is fine.
    FakeWindow splash{*this, "splash"};
    FakeWindow game{*this, "game"};
    FakeWindow tool{*this, "tool"};
    // Set by takeKeyboard when the rule acts, or directly by wmFocus and otherProgram when the
    // window manager or the player acts.
    const FakeWindow *keyboard = nullptr;
};

void FakeWindow::takeKeyboard()
{
    desk_.keyboard = this;
}

using Step = std::function<void(Desk &)>;
using Pick = FakeWindow &(*)(Desk &);
// The Pick functions choose a window from whichever Desk a step runs on, so one Step list works on
// the fresh Desk each row builds.
FakeWindow &splash(Desk &d)
{
    return d.splash;
}
FakeWindow &game(Desk &d)
{
    return d.game;
}
FakeWindow &tool(Desk &d)
{
    return d.tool;
}

// What the window system reports, as steps.
Step show(Pick w)
{
    // The flag changes before the rule hears of the show, so onScreen already answers true when it
    // is asked.
    return [w](Desk &d) {
        w(d).shown = true;
        ActiveWindow::shown(w(d));
    };
}
Step unload(Pick w)
{
    return [w](Desk &d) {
        // Hidden first, then reported, in the same order as a show.
        w(d).shown = false;
        ActiveWindow::unloaded(w(d));
    };
}
Step button(Pick w, int number)
{
    // The number goes through unchanged; the rows treat 1 and 3 as clicks that activate, 4 to 7 as
    // wheel turns and 0 as a button beyond the three, neither of which activates.
    return [w, number](Desk &d) { ActiveWindow::buttonPressed(w(d), number); };
}
Step key(Pick w)
{
    // false marks a key that does something; modifier passes true for a modifier pressed alone.
    return [w](Desk &d) { ActiveWindow::keyPressed(w(d), false); };
}
Step modifier(Pick w)
{
    return [w](Desk &d) { ActiveWindow::keyPressed(w(d), true); };
}
Step minimise(Pick w)
{
    return [w](Desk &d) {
        w(d).minimised = true;
        ActiveWindow::minimised(w(d));
    };
}
Step restore(Pick w)
{
    return [w](Desk &d) {
        w(d).minimised = false;
        ActiveWindow::restored(w(d));
    };
}
// The window manager gives a window the keyboard on its own.
Step wmFocus(Pick w)
{
    return [w](Desk &d) {
        // The keyboard moves before the rule is told, as the window manager has already moved it.
        d.keyboard = &w(d);
        ActiveWindow::focusMoved(w(d));
    };
}
// The player goes to another program.
const Step otherProgram = [](Desk &d) { d.keyboard = nullptr; };
// Box steps name no window; they only tell the rule that a box opens, is closing or has closed.
const Step boxOpens = [](Desk &) { ActiveWindow::boxOpened(); };
const Step boxClosing = [](Desk &) { ActiveWindow::boxClosing(); };
const Step boxCloses = [](Desk &) { ActiveWindow::boxClosed(); };
Step wmLost(bool hadKeyboard)
{
    // hadKeyboard says whether one of the program's windows held the keyboard when the window
    // manager went away.
    return [hadKeyboard](Desk &) { ActiveWindow::managerLost(hadKeyboard); };
}
const Step wmStarts = [](Desk &) { ActiveWindow::managerStarted(); };

struct Row {
    const char *what;
    std::vector<Step> steps;
    Pick active;
    // Expected raise counts, in the order the Desk declares its windows.
    std::array<int, 3> activations; // splash, game, tool
    const char *keyboard;           // nullptr: another program's
};

class ActiveWindowTest : public ::testing::Test
{
protected:
    // Clears the rule's static state so neither this test nor the next one inherits a current
    // window.
    void SetUp() override { ActiveWindow::reset(); }
    void TearDown() override { ActiveWindow::reset(); }
};

TEST_F(ActiveWindowTest, EventSequencesGiveTheActiveWindowActivateAndTheKeyboard)
{
    // Common starting sequences; the last window shown becomes current.
    const Step splashGame[] = {show(splash), show(game)};
    const Step splashGameTool[] = {show(splash), show(game), show(tool)};
    // Copies the prefix and appends the row's own steps, so each row builds its own Step vector.
    const auto after = [](const auto &start, std::vector<Step> more) {
        std::vector<Step> steps(std::begin(start), std::end(start));
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    // For example, "button 1 on another window": the click makes game current, raises its Activate
    // a second time ({1, 2, 1}) and gives it the keyboard.
    const Row rows[] = {
        {"the program shows windows", after(splashGameTool, {}), tool, {1, 1, 1}, "tool"},
        {"the wheel's turns on another window",
         after(splashGameTool, {button(game, 4), button(game, 5), button(game, 6), button(game, 7)}),
         tool,
         {1, 1, 1},
         "tool"},
        {"button 1 on another window", after(splashGameTool, {button(game, 1)}), game, {1, 2, 1}, "game"},
        {"button 3 on another window's frame", after(splashGameTool, {button(game, 3)}), game, {1, 2, 1}, "game"},
        {"a button beyond the three", after(splashGameTool, {button(game, 0)}), tool, {1, 1, 1}, "tool"},
        {"button 1 on the active window", after(splashGameTool, {button(tool, 1)}), tool, {1, 1, 1}, "tool"},
        {"a modifier alone on another window", after(splashGameTool, {modifier(game)}), tool, {1, 1, 1}, "tool"},
        {"a key that does something on another window", after(splashGameTool, {key(game)}), game, {1, 2, 1}, "game"},
        {"the active window unloaded", after(splashGameTool, {unload(tool)}), game, {1, 2, 1}, "game"},
        {"a window below unloaded", after(splashGameTool, {unload(game)}), tool, {1, 1, 1}, "tool"},
        {"the window manager moves the keyboard", after(splashGame, {wmFocus(splash)}), game, {1, 1, 0}, "game"},
        {"minimised, the window manager's choice and Alt of Alt+Tab",
         after(splashGame, {minimise(game), wmFocus(splash), modifier(splash)}),
         game,
         {1, 1, 0},
         "splash"},
        {"minimised and restored",
         after(splashGame, {minimise(game), wmFocus(splash), modifier(splash), restore(game)}),
         game,
         {1, 1, 0},
         "game"},
        {"restored, then a click on it",
         after(splashGame, {minimise(game), wmFocus(splash), restore(game), wmFocus(splash), button(game, 1)}),
         game,
         {1, 1, 0},
         "game"},
        {"minimised, a click on another window",
         after(splashGame, {minimise(game), button(splash, 1)}),
         splash,
         {2, 1, 0},
         "splash"},
        {"another window restored",
         after(splashGame, {minimise(splash), restore(splash)}),
         splash,
         {2, 1, 0},
         "splash"},
        {"a box open: input elsewhere and the window manager's choice",
         after(splashGame, {boxOpens, button(splash, 1), key(splash), wmFocus(splash)}),
         game,
         {1, 1, 0},
         "splash"},
        {"a box closing: its owner takes the keyboard before it goes",
         after(splashGame, {boxOpens, boxClosing}),
         game,
         {1, 1, 0},
         "game"},
        {"a box closed, then the window manager's fallback",
         after(splashGame, {boxOpens, boxClosing, boxCloses, wmFocus(splash)}),
         game,
         {1, 1, 0},
         "game"},
        {"a box closed, then a click on another window",
         after(splashGame, {boxOpens, boxClosing, boxCloses, button(splash, 1)}),
         splash,
         {2, 1, 0},
         "splash"},
        {"a window manager starts after the program's windows were let go",
         after(splashGame, {wmLost(true), otherProgram, wmStarts}),
         game,
         {1, 1, 0},
         "game"},
        {"a window manager starts, the keyboard with another program before",
         after(splashGame, {otherProgram, wmLost(false), wmStarts}),
         game,
         {1, 1, 0},
         nullptr},
        {"the player comes back from another program to another window",
         after(splashGame, {otherProgram, wmFocus(splash)}),
         game,
         {1, 1, 0},
         "game"},
    };
    for (const Row &row : rows) {
        // Each row's Desk dies at the end of its iteration, so the rule must drop the windows it
        // remembered from the row before.
        ActiveWindow::reset();
        Desk desk;
        for (const Step &step : row.steps)
            step(desk);
        // Placed after the steps, so only the expectations below carry the row's name.
        SCOPED_TRACE(row.what);
        // Compares addresses: the current window must be this very desk's window.
        EXPECT_EQ(ActiveWindow::current(), &row.active(desk));
        const std::array<int, 3> activations{desk.splash.activations, desk.game.activations, desk.tool.activations};
        EXPECT_EQ(activations, row.activations);
        // Both sides turn nullptr into the same text, so "another program" matches a null
        // keyboard.
        EXPECT_EQ(std::string(desk.keyboard ? desk.keyboard->name : "another program"),
                  std::string(row.keyboard ? row.keyboard : "another program"));
        // The window switcher offers the active window alone of those shown.
        for (const FakeWindow *window : {&desk.splash, &desk.game, &desk.tool}) {
            // Hidden windows are skipped; only windows on the desk are checked against the
            // switcher.
            if (window->shown) {
                EXPECT_EQ(window->offered, window == ActiveWindow::current()) << window->name;
            }
        }
    }
}

} // namespace
