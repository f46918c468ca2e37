#include "toolkit/Form.h"

#include "toolkit/Accessibility.h"
#include "toolkit/ActiveWindow.h"
#include "toolkit/Program.h"
#include "toolkit/Screen.h"
#include "toolkit/WindowSystem.h"

// A window's life: loaded from its design, shown, unloaded; its pointer and
// its events. Its place and size in twips are in FormGeometry.cpp, its
// keys and menu mode in FormWindow.cpp.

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
    Accessibility::install(); // before the first client area is made
    window_ = std::make_unique<FormWindow>(*this, *this);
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

void Form::Show()
{
    Load();
    if (!window_)
        return; // Load unloaded the window again
    const bool opening = !window_->isVisible();
    const WindowSystem::Role kept = role();
    if (opening) {
        // Where nothing places new windows, one the program did not place
        // opens in the screen's corner, on the primary monitor.
        if (!placedByCode_ && !WindowSystem::placesWindows(*window_))
            Move(0, 0);
        WindowSystem::beforeMap(*window_, kept);
    }
    window_->show();
    if (opening) {
        WindowSystem::afterShow(*window_, kept);
        window_->client().focusFirstStop();
    }
    ActiveWindow::shown(*this);
}

// How the window is kept. A window opened from a full-screen one belongs
// to it, so that the window manager keeps the full-screen window over any
// panel while the player uses this one.
WindowSystem::Role Form::role() const
{
    const WindowDesign d = design();
    const Form *opener = active();
    const bool owned = opener && opener != this && opener->isVisible() && opener->design().fullScreen;
    return WindowSystem::Role{d.fullScreen, d.inTaskBar, d.controlBox, owned ? opener->window_.get() : nullptr};
}

void Form::Unload()
{
    if (!window_)
        return;
    window_->hide();
    ActiveWindow::unloaded(*this);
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

QMenuBar *Form::menuBar()
{
    return window().menuBar();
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
    if (mousePointer_ == CustomPointer && !mouseIcon_.isNull())
        window_->setCursor(mouseIcon_.cursor(window_->devicePixelRatioF()));
    else
        window_->unsetCursor();
}

Form *Form::active()
{
    return dynamic_cast<Form *>(ActiveWindow::current());
}

bool Form::onScreen() const
{
    return isVisible() && !window_->isMinimized();
}

void Form::takeKeyboard()
{
    if (window_)
        WindowSystem::giveKeyboard(*window_);
}

void Form::offerToSwitcher(bool offered)
{
    if (window_)
        WindowSystem::offerToSwitcher(*window_, offered, design().inTaskBar);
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
