#pragma once

// A window that can be the program's active window.
class Activatable
{
public:
    // Shown, and not minimised.
    virtual bool onScreen() const = 0;
    // The window goes on top and takes the keyboard.
    virtual void takeKeyboard() = 0;
    // Offered to the window manager's window switcher (Alt+Tab) or not.
    virtual void offerToSwitcher(bool offered) = 0;
    // The window's Activate event.
    virtual void raiseActivate() = 0;

protected:
    ~Activatable() = default;
};

// The program's active window, as the classic desktop keeps it: it changes
// by the program's doing (showing a window, unloading the active one) and
// by the player's choice (a click or a key that does something on another
// window, a window brought back on screen), and a window that becomes the
// active one raises Activate. Whatever else moves the keyboard (a window
// manager on its own) gives the keyboard back to the active window, with no
// Activate. The window system tells each of these as it happens.
namespace ActiveWindow {

Activatable *current();

// The program's doing.
void shown(Activatable &window);
void unloaded(Activatable &window);
void boxOpened();
// Before the box leaves the screen, and once it has.
void boxClosing();
void boxClosed();

// The player's doing: a mouse button (1 left, 2 middle, 3 right, 4 to 7
// the wheel's turns) or a key pressed on a window or on its frame; a window
// minimised, or brought back on screen.
void buttonPressed(Activatable &window, int button);
void keyPressed(Activatable &window, bool modifierAlone);
void minimised(Activatable &window);
void restored(Activatable &window);

// The window manager's doing: it gave a window the keyboard; it let the
// program's windows go (the program had the keyboard or not); one started
// and framed them again.
void focusMoved(Activatable &window);
void managerLost(bool hadKeyboard);
void managerStarted();

// Forgets every window (the end of a run, and between tests).
void reset();

} // namespace ActiveWindow
