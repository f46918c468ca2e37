#pragma once

#include "toolkit/ClientArea.h"
#include "toolkit/Controls.h"
#include "toolkit/FormWindow.h"
#include "toolkit/Picture.h"
#include "toolkit/WindowSystem.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

// Design settings of a window, given when it is built.
struct WindowDesign {
    QString caption;
    float clientWidth = 0;  // twips
    float clientHeight = 0; // twips
    QColor background;      // invalid: the system's window colour
    bool sizable = true;    // the standard frame; false: a fixed tool window
    bool frameless = false; // no border at all
    // The close box and the minimise and maximise buttons. Without them the
    // window manager is told there are none, and its close requests
    // (Alt+F4, a task list's close) are ignored.
    bool controlBox = true;
    float menuBarHeight = 0; // twips; 0: the menu bar's natural height
    bool fullScreen = false; // the whole primary screen, over any panel
    bool inTaskBar = true;
    // What the window's picture shows, in a few words for assistive
    // technologies.
    QString pictureName{};
    // Assistive technologies read the whole window as it opens, its texts
    // in the order they stand, as they read a dialog.
    bool readWhole = false;
};

// A window of the program. It exists once; referring to its controls loads
// it (Load runs first). Unload destroys the controls, and the next reference
// builds them again from the design, while the form object and its own
// variables stay. Unloading from inside one of the window's own handlers is
// safe: the controls are destroyed once that handler has returned.
class Form : public FormEvents, public WindowContents
{
public:
    // MousePointer's value that shows MouseIcon.
    static constexpr int CustomPointer = 99;

    Form();
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    void Load();
    void Show();
    void Unload();
    bool isLoaded() const { return window_ != nullptr; }
    bool isVisible() const;

    // Outer position and size in twips; the position counts from the
    // screen's top-left corner.
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float v);
    void setTop(float v);
    void setWidth(float v);
    void setHeight(float v);
    void Move(float left, float top);

    // The window's picture, drawn at natural size from the top-left corner.
    Picture picture() const override { return picture_; }
    void setPicture(const Picture &picture);
    QString pictureName() const override { return pictureName_; }
    QMenuBar *menuBar() override;
    // MousePointer CustomPointer shows MouseIcon over the window.
    void setMouseIcon(const Picture &icon);
    void setMousePointer(int pointer);
    Picture mouseIcon() const { return mouseIcon_; }
    int mousePointer() const { return mousePointer_; }

    FormWindow &window();

    // The active window: as the program keeps it, for the program's own
    // windows.
    static Form *active();

    // Event entry points, called by the toolkit.
    void raiseActivate() override;
    void raiseKeyDown(int keyCode, int shift) override;
    void raiseCloseBox();
    void closeRequested() override;
    bool hasControlBox() const { return controlBox_; }
    void noteGeometry() override;
    bool onScreen() const override;
    void takeKeyboard() override;
    void offerToSwitcher(bool offered) override;

protected:
    virtual WindowDesign design() const = 0;
    // Builds the controls with their design settings.
    virtual void createControls(ClientArea &area) = 0;
    // Hands the controls over for destruction once the running handler
    // has returned.
    virtual std::shared_ptr<void> takeControls() = 0;

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_KeyDown(int /*keyCode*/, int /*shift*/) {}
    // The frame's close box; by default the window is unloaded.
    virtual void Form_CloseBox() { Unload(); }

private:
    void applyPointer();
    void applyDesign();
    WindowSystem::Role role() const;
    void sizeToDesign();
    // Title bar and borders in pixels: the window manager's, once it has
    // drawn them; before that, what it said it would draw.
    QMargins frameMargins() const;
    QMargins drawnFrame() const; // null until the window system knows it
    std::unique_ptr<FormWindow> window_;
    QMargins frame_;
    int frameKind_ = 0; // the window flags the design asks for
    bool placedByCode_ = false;
    // The last position and size set, in twips, read back as set while the
    // window still has them.
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    Picture picture_;
    QString pictureName_;
    Picture mouseIcon_;
    int mousePointer_ = 0;
    bool controlBox_ = true;
};

// A form whose controls are one struct, made on load and destroyed on unload.
template <class Controls> class FormOf : public Form
{
public:
    Controls &ui()
    {
        Load();
        return *controls_;
    }

protected:
    void createControls(ClientArea &area) override { controls_ = std::make_unique<Controls>(area); }
    std::shared_ptr<void> takeControls() override { return std::shared_ptr<Controls>(std::move(controls_)); }

private:
    std::unique_ptr<Controls> controls_;
};
