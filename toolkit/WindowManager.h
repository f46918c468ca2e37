#pragma once

class QWidget;

// What the window manager is told about a window beyond Qt's own hints.
namespace WindowManager {

// The window has no close box and no minimise or maximise button: the
// window manager offers none of them, nor closing by Alt+F4 or a task list.
// Only on X11; elsewhere Qt's window flags say what they can.
void tellNoControlBox(QWidget &window);

} // namespace WindowManager
