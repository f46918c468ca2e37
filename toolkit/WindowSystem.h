#pragma once

#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the window manager is told about each window, and what it tells back.
// One file speaks to each window system: WindowSystemX11.cpp to an X server
// and its window manager, WindowSystemNone.cpp to none at all (the build
// chooses); what holds on any of them is in WindowSystem.cpp.
namespace WindowSystem {

// --- Any window system ---------------------------------------------------

// Before the application object exists: in a Wayland session the program
// runs through the X compatibility server, where its windows can place
// themselves and the pointer can be read over the whole screen, unless the
// player chose a platform with QT_QPA_PLATFORM.
void choosePlatform();

// Every window's class (WM_CLASS): the instance is the application's name
// in lower case, the class the name as it is, unless the player named the
// instance with RESOURCE_NAME.
void nameWindows(const QString &applicationName);

// The frame the window manager drew around a window of a kind (the window
// flags its design asks for), to stand in for one it does not announce.
void noteFrame(int windowFlags, QMargins frame);
std::optional<QMargins> knownFrame(int windowFlags);
// Forgets the frames noted (between tests).
void forgetFrames();

// --- Each window system ----------------------------------------------------

// The frame (title bar and borders) the window manager will draw around a
// window that is not shown yet, in the window's own pixels (a scaled
// screen's logical pixels); nothing when no window manager answers.
std::optional<QMargins> requestFrame(QWidget &window);

// Something places new windows: a window manager, or a window system that
// is not X. On a bare X server a window goes where it is put, by default
// the corner of the whole desktop, whichever monitor lies there.
bool placesWindows(QWidget &window);

// How a window is to be kept.
struct Role {
    bool fullScreen = false; // over the whole primary screen, panels below it
    bool inTaskBar = true;
    // The close box and the minimise and maximise buttons. Without them the
    // window manager draws none and offers none in its menus.
    bool controlBox = true;
    // The window belongs to this one, which the window manager then treats
    // as in use while this one is (a window opened from a full-screen one).
    QWidget *owner = nullptr;
};
// Told before the window is mapped: its place, its states and its buttons.
void beforeMap(QWidget &window, const Role &role);
// Told once the window is shown: what Qt clears on every show.
void afterShow(QWidget &window, const Role &role);

// The window goes on top and takes the keyboard. While the program has the
// keyboard it moves at once, before the window manager can choose another
// window (as it does when a box closes).
void giveKeyboard(QWidget &window);

// Whether the window manager's window switcher (Alt+Tab) offers the window.
// The program offers its active window alone. A window out of the task bar
// stays out of it where the window manager tells its task bar from its
// switcher; where it cannot, a window offered is in both.
void offerToSwitcher(QWidget &window, bool offered, bool inTaskBar);

// What the window system tells of the player and of the window manager
// beyond Qt's own events.
struct Reports {
    // A mouse button (1 left, 2 middle, 3 right, 4 to 7 the wheel's turns)
    // went down over a window of the program, its frame included (the
    // window manager's frame gives the program no event of its own): the
    // program's top-level window under the pointer.
    std::function<void(QWidget &window, int button)> pressed;
    // The window manager let a window of the program go (it ended or was
    // replaced), or framed one (at its first show, or one that took over).
    std::function<void()> unframed;
    std::function<void()> framed;
};
// Starts (or, with empty reports, stops) reporting. Nothing is reported
// without an X window system.
void watch(Reports reports);

} // namespace WindowSystem
