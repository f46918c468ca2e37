#include "toolkit/ActiveWindow.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ActiveWindow {

namespace {

struct State {
    Activatable *active = nullptr;
    std::vector<Activatable *> stacking; // shown windows, the last shown on top
    int boxes = 0;                       // message boxes open
    // The program had the keyboard when its window manager let its windows
    // go: a window manager that takes over gives it back.
    bool keyboardWhenUnframed = false;
};

State state;

// Every raise-and-give-the-keyboard of the program goes through here.
void giveKeyboard(Activatable &window)
{
    window.takeKeyboard();
}

// The window becomes the program's active window, the one the window
// switcher offers, and raises Activate.
void become(Activatable &window)
{
    Activatable *previous = std::exchange(state.active, &window);
    if (previous)
        previous->offerToSwitcher(false);
    window.offerToSwitcher(true);
    window.raiseActivate();
}

// The player chose a window: it becomes the active one, however soon after
// the program chose another. While a message box is open the program takes
// no input but the box's; the active window chosen again activates nothing.
void choose(Activatable &window)
{
    if (state.boxes > 0 || state.active == &window || !window.onScreen())
        return;
    giveKeyboard(window);
    become(window);
}

void forget(Activatable &window)
{
    std::vector<Activatable *> &stacking = state.stacking;
    stacking.erase(std::remove(stacking.begin(), stacking.end(), &window), stacking.end());
}

bool activeOnScreen()
{
    return state.active && state.active->onScreen();
}

} // namespace

Activatable *current()
{
    return state.active;
}

// --- The program's doing ------------------------------------------------------

void shown(Activatable &window)
{
    forget(window);
    state.stacking.push_back(&window);
    giveKeyboard(window);
    if (state.active != &window)
        become(window);
}

// As a window system does, the window below the closed active one becomes
// active, with or without a window manager.
void unloaded(Activatable &window)
{
    forget(window);
    if (state.active != &window)
        return;
    state.active = nullptr;
    for (auto below = state.stacking.rbegin(); below != state.stacking.rend(); ++below) {
        if ((*below)->onScreen()) {
            giveKeyboard(**below);
            become(**below);
            return;
        }
    }
}

void boxOpened()
{
    ++state.boxes;
}

// The keyboard goes to the box's owner, the active window, while the box is
// still there: the window manager never has to choose a window when it
// goes, and so never chooses another of the program's.
void boxClosing()
{
    if (activeOnScreen())
        giveKeyboard(*state.active);
}

void boxClosed()
{
    state.boxes = std::max(0, state.boxes - 1);
    if (state.boxes == 0 && activeOnScreen())
        giveKeyboard(*state.active);
}

// --- The player's doing -------------------------------------------------------

// The wheel's turns (buttons 4 to 7) choose nothing, as on the classic
// desktop.
void buttonPressed(Activatable &window, int button)
{
    constexpr int LastChoosingButton = 3;
    if (button >= 1 && button <= LastChoosingButton)
        choose(window);
}

// A modifier alone (the Alt of Alt+Tab, Shift, Ctrl, Super) chooses
// nothing.
void keyPressed(Activatable &window, bool modifierAlone)
{
    if (!modifierAlone)
        choose(window);
}

// A minimised active window stays the active one; while it is off screen
// the keyboard stays where the window manager puts it.
void minimised(Activatable &) {}

// The player brought the window back (from the window switcher, a task bar,
// a pager): the player's choice. The active window brought back goes on top
// with the keyboard and activates nothing.
void restored(Activatable &window)
{
    if (state.active != &window) {
        choose(window);
        return;
    }
    if (state.boxes == 0)
        giveKeyboard(window);
}

// --- The window manager's doing -----------------------------------------------

// The window manager moved the keyboard to a window of the program on its
// own: the next window in its order after a window or a message box closed,
// the program's other window when the player comes back from another
// program, whatever a window manager that takes over chooses. That is not
// the player's choice: the active window takes the keyboard back, and
// nothing is activated. An open box keeps the keyboard; the active window
// off screen (minimised) leaves it where the window manager put it.
void focusMoved(Activatable &window)
{
    if (state.active == &window)
        return;
    if (!state.active) {
        // Nothing to go back to: the window manager's choice stands.
        become(window);
        return;
    }
    if (state.boxes > 0 || !state.active->onScreen())
        return;
    giveKeyboard(*state.active);
}

void managerLost(bool hadKeyboard)
{
    state.keyboardWhenUnframed |= hadKeyboard;
}

void managerStarted()
{
    if (!std::exchange(state.keyboardWhenUnframed, false))
        return;
    if (state.boxes == 0 && activeOnScreen())
        giveKeyboard(*state.active);
}

void reset()
{
    state = State{};
}

} // namespace ActiveWindow
