#include "toolkit/Form.h"

#include "toolkit/KeyCodes.h"
#include "toolkit/Program.h"
#include "toolkit/Screen.h"
#include "toolkit/Services.h"
#include "toolkit/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

} // namespace

// ---------------------------------------------------------------------------

// The window itself takes the keyboard only when it has no control that
// can take it (see ClientArea::focusFirstStop).
FormWindow::FormWindow(Form &form) : form_(form), client_(new ClientArea(this, form)) {}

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
    form_.closeRequested();
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    if (menuBar_ && event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        toggleMenuMode();
        return;
    }
    const int code = keyCode(*event);
    const int shift = shiftState(event->modifiers());
    Program::Dispatch([this, code, shift] { form_.raiseKeyDown(code, shift); });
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

void FormWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        Program::Dispatch([this] { Program::systemActivated(form_); });
    else
        leaveMenuMode();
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
    form_.noteGeometry();
}

void FormWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    form_.noteGeometry();
}

// ---------------------------------------------------------------------------

Form::Form() = default;

Form::~Form()
{
    if (window_)
        window_->hide();
}

void Form::Load()
{
    if (window_)
        return;
    window_ = std::make_unique<FormWindow>(*this);
    applyDesign();
    createControls(window_->client());
    sizeToDesign();
    Form_Load();
}

void Form::applyDesign()
{
    const WindowDesign d = design();
    FormWindow &w = *window_;
    w.setWindowTitle(d.caption);
    pictureName_ = d.pictureName;
    w.client().setReadWhole(d.readWhole);
    controlBox_ = d.controlBox;
    Qt::WindowFlags flags = Qt::Window;
    if (d.frameless)
        flags = Qt::Window | Qt::FramelessWindowHint;
    else if (!d.sizable)
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!d.controlBox)
        flags |= Qt::CustomizeWindowHint; // no close, minimise or maximise button
    w.setWindowFlags(flags);
    frameKind_ = static_cast<int>(flags);
    if (d.background.isValid()) {
        QPalette palette = w.client().palette();
        palette.setColor(QPalette::Window, d.background);
        w.client().setPalette(palette);
    }
    if (d.menuBarHeight > 0)
        w.setMenuBarHeight(Screen::yPixels(d.menuBarHeight));
    applyPointer();
}

// The design's client area, with the menu bar (if the controls made one)
// above it.
void Form::sizeToDesign()
{
    const WindowDesign d = design();
    FormWindow &w = *window_;
    const QSize client(Screen::xPixels(d.clientWidth), Screen::yPixels(d.clientHeight));
    w.resize(client.width(), client.height() + w.menuBarHeight());
    if (!d.sizable && !d.frameless)
        w.setFixedSize(w.size());
    w.layOut();
    // The outer size holds from the start: the window manager is asked for
    // the frame it will draw before the window is first shown; if it does
    // not say, the frame of a window of the same kind already shown is used.
    frame_ = d.frameless ? QMargins()
                         : os().windowFrame(w).value_or(WindowSystem::knownFrame(frameKind_).value_or(QMargins()));
    placedByCode_ = false;
    left_ = top_ = width_ = height_ = 0;
    noteGeometry();
}

void Form::Show()
{
    Load();
    if (!window_)
        return; // Load unloaded the window again
    const bool opening = !window_->isVisible();
    // A window opened from a full-screen one belongs to it, so that the
    // window manager keeps the full-screen window over any panel while the
    // player uses this one.
    Form *opener = Program::activeForm();
    const bool owned = opening && opener && opener != this && opener->isVisible() && opener->design().fullScreen;
    if (opening) {
        // Where nothing places new windows, one the program did not place
        // opens in the screen's corner, on the primary monitor.
        if (!placedByCode_ && !WindowSystem::placesWindows(*window_))
            Move(0, 0);
        WindowSystem::describe(*window_, WindowSystem::Role{design().fullScreen, design().inTaskBar});
        // Some window managers (openbox) read the buttons a window has only
        // when it is mapped.
        if (!controlBox_)
            WindowSystem::withoutControlBox(*window_);
    }
    window_->show();
    if (owned)
        WindowSystem::belongTo(*window_, *opener->window_);
    window_->raise();
    window_->activateWindow();
    if (opening)
        window_->client().focusFirstStop();
    Program::shown(*this);
}

void Form::Unload()
{
    if (!window_)
        return;
    window_->hide();
    Program::unloaded(*this);
    // Controls go before their window; both outlive the running handler.
    struct Remains {
        std::unique_ptr<FormWindow> window;
        std::shared_ptr<void> controls;
        ~Remains() { controls.reset(); }
    };
    auto remains = std::make_shared<Remains>();
    remains->controls = takeControls();
    remains->window = std::move(window_);
    Program::disposeLater(std::move(remains));
}

bool Form::isVisible() const
{
    return window_ && window_->isVisible();
}

FormWindow &Form::window()
{
    Load();
    return *window_;
}

namespace {

// A stored twips value stays while the window still has it in pixels.
void keepOrTake(float &stored, int pixels, int (*toPixels)(float), float (*toTwips)(int))
{
    if (toPixels(stored) != pixels)
        stored = toTwips(pixels);
}

} // namespace

QMargins Form::drawnFrame() const
{
    const QRect inner = window_->geometry();
    const QRect outer = window_->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

QMargins Form::frameMargins() const
{
    const QMargins drawn = drawnFrame();
    return drawn.isNull() ? frame_ : drawn;
}

void Form::noteGeometry()
{
    if (!window_)
        return;
    const QMargins frame = frameMargins();
    if (!drawnFrame().isNull())
        WindowSystem::noteFrame(frameKind_, frame);
    if (frame != frame_) {
        // The real frame differs from the one announced: the window goes
        // back to where the program put it, now with its real frame.
        frame_ = frame;
        if (placedByCode_) {
            Move(left_, top_);
            return;
        }
    }
    const QRect outer = window_->geometry().marginsAdded(frame).translated(-os().screenOrigin());
    keepOrTake(left_, outer.x(), Screen::xPixels, Screen::xTwips);
    keepOrTake(top_, outer.y(), Screen::yPixels, Screen::yTwips);
    keepOrTake(width_, outer.width(), Screen::xPixels, Screen::xTwips);
    keepOrTake(height_, outer.height(), Screen::yPixels, Screen::yTwips);
}

float Form::Left() const
{
    return left_;
}
float Form::Top() const
{
    return top_;
}
float Form::Width() const
{
    return width_;
}
float Form::Height() const
{
    return height_;
}

void Form::setLeft(float v)
{
    Move(v, Top());
}
void Form::setTop(float v)
{
    Move(Left(), v);
}

void Form::setWidth(float v)
{
    FormWindow &w = window();
    const QMargins margins = frameMargins();
    const int frame = margins.left() + margins.right();
    width_ = v;
    w.resize(std::max(0, Screen::xPixels(v) - frame), w.height());
    noteGeometry();
}

void Form::setHeight(float v)
{
    FormWindow &w = window();
    const QMargins margins = frameMargins();
    const int frame = margins.top() + margins.bottom();
    height_ = v;
    w.resize(w.width(), std::max(0, Screen::yPixels(v) - frame));
    noteGeometry();
}

// Left and Top are the frame's corner, counted from the screen's top-left
// corner (the primary monitor's, wherever it lies among the monitors); the
// window inside the frame goes where the frame leaves room for it, before
// the first show as well.
void Form::Move(float left, float top)
{
    FormWindow &w = window();
    left_ = left;
    top_ = top;
    placedByCode_ = true;
    const QMargins frame = frameMargins();
    const QPoint corner = os().screenOrigin() + Screen::toPixels(left, top);
    w.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), w.size()));
    noteGeometry();
}

void Form::setPicture(const Picture &picture)
{
    picture_ = picture;
    window().client().update();
}

void Form::setMouseIcon(const Picture &icon)
{
    mouseIcon_ = icon;
    applyPointer();
}

void Form::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    applyPointer();
}

void Form::applyPointer()
{
    if (!window_)
        return;
    if (mousePointer_ == 99 && !mouseIcon_.isNull())
        window_->setCursor(mouseIcon_.cursor(window_->devicePixelRatioF()));
    else
        window_->unsetCursor();
}

void Form::raiseActivate()
{
    Program::Dispatch([this] { Form_Activate(); });
}

void Form::raiseKeyDown(int keyCode, int shift)
{
    Form_KeyDown(keyCode, shift);
}

void Form::raiseCloseBox()
{
    Form_CloseBox();
}

void Form::closeRequested()
{
    // A window without a control box cannot be closed from outside, as on
    // the classic desktop: only the program unloads it.
    if (!controlBox_)
        return;
    Program::Dispatch([this] { raiseCloseBox(); });
}
