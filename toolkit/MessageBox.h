#pragma once

#include <QMessageBox>

#include <memory>

// A message box as the program shows it: OK only, the application's name
// as its caption, wide enough for the whole caption and a comfortable line,
// owned by the program's active window, over which the window manager
// keeps it, and centred on the monitor that window is on (the screen, the
// primary monitor, for a box without one).
std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString &text);
