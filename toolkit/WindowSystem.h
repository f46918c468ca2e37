#pragma once

#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the window manager is told about each window, and what it tells back:
// the frame it draws around a window. Only an X window system has anything
// to say here; on other platforms these do nothing.
namespace WindowSystem {

// Before the application object exists: in a Wayland session the program
// runs through the X compatibility server, where its windows can place
// themselves and the pointer can be read over the whole screen, unless the
// player chose a platform with QT_QPA_PLATFORM.
void choosePlatform();

// Every window's class (WM_CLASS): the instance is the application's name
// in lower case, the class the name as it is, unless the player named the
// instance with RESOURCE_NAME.
void nameWindows(const QString &applicationName);

// The frame (title bar and borders) the window manager will draw around a
// window that is not shown yet, in the window's own pixels (a scaled
// screen's logical pixels); nothing when no window manager answers.
std::optional<QMargins> requestFrame(QWidget &window);

// Something places new windows: a window manager, or a window system that
// is not X. On a bare X server a window goes where it is put, by default
// the corner of the whole desktop, whichever monitor lies there.
bool placesWindows(QWidget &window);

// How a window is to be kept, told before it is mapped.
struct Role {
    bool fullScreen = false; // over the whole primary screen, panels below it
    bool inTaskBar = true;
};
void describe(QWidget &window, Role role);

// The window belongs to another one (WM_TRANSIENT_FOR), which the window
// manager then treats as in use while this one is. Told once the window is
// shown: Qt clears the hint on every show of an ordinary window.
void belongTo(QWidget &window, QWidget &owner);

// The frame the window manager drew around a window of a kind (the window
// flags its design asks for), to stand in for one it does not announce.
void noteFrame(int windowFlags, QMargins frame);
std::optional<QMargins> knownFrame(int windowFlags);
// Forgets the frames noted (between tests).
void forgetFrames();

// The window has no close, minimise or maximise buttons (a window designed
// without a control box): the window manager draws none and offers none in
// its menus. Told before the window is mapped.
void withoutControlBox(QWidget &window);

// What the window system tells of the player and of the window manager
// beyond Qt's own events.
struct Reports {
    // A mouse button went down over a window of the program, its frame
    // included (the window manager's frame gives the program no event of
    // its own): the program's top-level window under the pointer.
    std::function<void(QWidget &window)> pressed;
    // The window manager let a window of the program go (it ended or was
    // replaced), or framed one (at its first show, or one that took over).
    std::function<void()> unframed;
    std::function<void()> framed;
};
// Starts (or, with empty reports, stops) reporting. Nothing is reported
// without an X window system.
void watch(Reports reports);

} // namespace WindowSystem
