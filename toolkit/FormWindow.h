#pragma once

#include "toolkit/ActiveWindow.h"
#include "toolkit/ClientArea.h"

#include <QWidget>

class QMenuBar;

// What a window's own events ask of its form, beside the activation.
class FormEvents : public Activatable
{
public:
    virtual void raiseKeyDown(int keyCode, int shift) = 0;
    // The window manager asks the window to close.
    virtual void closeRequested() = 0;
    // The window system moved or resized the window.
    virtual void noteGeometry() = 0;

protected:
    ~FormEvents() = default;
};

// The top-level widget of a window: the menu bar, if any, above the client
// area. It passes the window system's events on to its form, and those
// that bear on the program's active window, typed, to that rule.
class FormWindow : public QWidget
{
public:
    // The form as its client area shows it, and as its events reach it.
    FormWindow(WindowContents &contents, FormEvents &events);
    ClientArea &client() const { return *client_; }
    FormEvents &events() const { return events_; }
    QMenuBar *menuBar();
    void setMenuBarHeight(int pixels);
    int menuBarHeight() const;
    void layOut();
    // Alt on its own, as F10 gives it: the menu bar enters or leaves menu
    // mode.
    void toggleMenuMode();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void leaveMenuMode();
    FormEvents &events_;
    ClientArea *client_;
    QMenuBar *menuBar_ = nullptr;
    int menuBarHeight_ = -1;
    bool minimised_ = false;
};
