#pragma once

#include <QByteArray>

// Guards the start of the application object. Without a window system to
// talk to (no X display at all), Qt would print lines of its own and abort;
// while a DesktopCheck lives, that case prints one line instead,
//   "<program> needs a graphical desktop: cannot open display <display>",
// and ends the process with status 1. Anything else Qt says meanwhile is
// held back and passed on when the check ends.
class DesktopCheck
{
public:
    explicit DesktopCheck(const char *program);
    ~DesktopCheck();
    DesktopCheck(const DesktopCheck &) = delete;
    DesktopCheck &operator=(const DesktopCheck &) = delete;

    // The line printed when there is no display.
    static QByteArray noDisplayLine(const char *program, const QByteArray &display);
};
