#include "toolkit/FormWindow.h"

#include "toolkit/KeyCodes.h"
#include "toolkit/Program.h"
#include "toolkit/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace {

// Qt's key to the key codes the windows answer.
int keyCode(const QKeyEvent &event)
{
    const int key = event.key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Space)
        return key;
    switch (key) {
    case Qt::Key_Escape:
        return KeyCode::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCode::Return;
    case Qt::Key_Backspace:
        return KeyCode::Back;
    case Qt::Key_Tab:
        return KeyCode::Tab;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F16 ? KeyCode::F1 + (key - Qt::Key_F1) : 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// A key that does nothing on its own: the modifiers, and the locks.
bool modifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// Qt's mouse button as the window system numbers it; 0 for a button beyond
// the three.
int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 0;
    }
}

FormEvents *formOf(QWidget *widget)
{
    auto *window = widget ? dynamic_cast<FormWindow *>(widget->window()) : nullptr;
    return window ? &window->events() : nullptr;
}

// Reads the player's input to the program's windows: a press of a mouse
// button or of a key that reaches a window.
class InputWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (FormEvents *form = playersOn(watched, *event))
                ActiveWindow::buttonPressed(*form, buttonNumber(static_cast<QMouseEvent *>(event)->button()));
            break;
        case QEvent::KeyPress:
            if (FormEvents *form = playersOn(watched, *event))
                ActiveWindow::keyPressed(*form, modifierAlone(static_cast<QKeyEvent *>(event)->key()));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window of the program that the window system's event (not the
    // program's own) reached.
    static FormEvents *playersOn(QObject *watched, const QEvent &event)
    {
        return event.spontaneous() ? formOf(qobject_cast<QWidget *>(watched)) : nullptr;
    }
};

std::unique_ptr<InputWatch> input;

// The window system has its say about the program's windows from the
// first window on: the player's presses, the frames given and taken.
void watchInput()
{
    if (input)
        return;
    input = std::make_unique<InputWatch>();
    QCoreApplication::instance()->installEventFilter(input.get());
    WindowSystem::watch(
        WindowSystem::Reports{[](QWidget &window, int button) {
                                  if (FormEvents *form = formOf(&window))
                                      ActiveWindow::buttonPressed(*form, button);
                              },
                              [] { ActiveWindow::managerLost(QApplication::activeWindow() != nullptr); },
                              [] { ActiveWindow::managerStarted(); }});
}

} // namespace

// ---------------------------------------------------------------------------

// The window itself takes the keyboard only when it has no control that
// can take it (see ClientArea::focusFirstStop).
FormWindow::FormWindow(WindowContents &contents, FormEvents &events)
    : events_(events), client_(new ClientArea(this, contents))
{
    watchInput();
}

QMenuBar *FormWindow::menuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        layOut();
    }
    return menuBar_;
}

void FormWindow::setMenuBarHeight(int pixels)
{
    menuBarHeight_ = pixels;
    layOut();
}

int FormWindow::menuBarHeight() const
{
    if (!menuBar_)
        return 0;
    return menuBarHeight_ >= 0 ? menuBarHeight_ : menuBar_->sizeHint().height();
}

void FormWindow::layOut()
{
    const int top = menuBarHeight();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), top);
    client_->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // The form decides; the toolkit destroys the window itself on Unload.
    event->ignore();
    events_.closeRequested();
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    if (menuBar_ && event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        toggleMenuMode();
        return;
    }
    const int code = keyCode(*event);
    const int shift = shiftState(event->modifiers());
    Program::Dispatch([this, code, shift] { events_.raiseKeyDown(code, shift); });
}

// F10 does what a lone Alt does: the menu bar enters menu mode (or leaves
// it), taking the keyboard and handing it back as it does after Alt. Qt's
// menu bar learns of Alt from the window's key events, so it is told the
// same way: Alt pressed and released.
void FormWindow::toggleMenuMode()
{
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(this, &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(this, &altUp);
}

// The window system gave the window the keyboard, or took it; the window
// was minimised or brought back.
void FormWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Program::Dispatch([this] { ActiveWindow::focusMoved(events_); });
        else
            leaveMenuMode();
    } else if (event->type() == QEvent::WindowStateChange && isMinimized() != minimised_) {
        minimised_ = isMinimized();
        Program::Dispatch([this] { minimised_ ? ActiveWindow::minimised(events_) : ActiveWindow::restored(events_); });
    }
}

// The window gives up the keyboard (a message box opens over it, another
// window or program takes it) while its menu bar is in menu mode: the menu
// mode ends as Esc ends it, and the control that had the keyboard before
// it (the window itself, when it has none) has it again when the window
// comes back. Told now, while the menu bar still has the keyboard, so
// that it hands it back.
void FormWindow::leaveMenuMode()
{
    if (!menuBar_ || !menuBar_->hasFocus())
        return;
    // Straight to the menu bar: an Esc it left would not go on to the
    // window's own keys.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    static_cast<QObject *>(menuBar_)->event(&esc);
}

void FormWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layOut();
}

void FormWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
    events_.noteGeometry();
}

void FormWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    events_.noteGeometry();
}
