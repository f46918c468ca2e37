#pragma once

#include "toolkit/Picture.h"
#include "toolkit/ScreenReaderNotices.h"

#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

class QMenuBar;
class QPainter;

// What the client area shows of its window: the window's picture and what
// it shows in a few words, and the window's menu bar, made on first use.
class WindowContents
{
public:
    virtual Picture picture() const = 0;
    virtual QString pictureName() const = 0;
    virtual QMenuBar *menuBar() = 0;

protected:
    ~WindowContents() = default;
};

// What the client area asks of a control it draws itself: whether it shows,
// where, and its drawing, in pixels.
class DrawnControl
{
public:
    virtual bool Visible() const = 0;
    virtual QRect pixelRect() const = 0;
    virtual void paint(QPainter &painter) const = 0;
    // The part that paint covers with solid colour, hiding what lies below.
    virtual QRect opaqueRect() const = 0;
    // Asks for the repaint of what changed since the last call.
    virtual void repaintChanges() = 0;

protected:
    ~DrawnControl() = default;
};

// What the client area asks of a control that takes the keyboard: its
// place in the keyboard order and its widget.
class TabStop
{
public:
    virtual int TabIndex() const = 0;
    virtual QWidget *widget() const = 0;

protected:
    ~TabStop() = default;
};

// The area of a window below its menu bar. It holds the window's controls
// and draws the lightweight ones in the order they were made.
class ClientArea : public QWidget
{
public:
    ClientArea(QWidget *parent, WindowContents &contents);

    // The lightweight controls, drawn in the order they were added.
    void add(DrawnControl *control);
    void remove(DrawnControl *control);
    // A control changed: its repaint is asked for once the running handler
    // is done, so a tick that moves it twice repaints it once.
    void markDirty(DrawnControl *control);
    QMenuBar *menuBar();

    // The controls that take the keyboard. Tab and Shift+Tab go through
    // them in TabIndex order and stop only on the visible, enabled ones.
    void addTabStop(TabStop *control);
    void removeTabStop(TabStop *control);
    void orderTabStops();
    int tabStopCount() const { return static_cast<int>(tabStops_.size()); }
    // The first stop in TabIndex order that can take the focus takes it;
    // when none can, the window itself.
    void focusFirstStop();

    // What assistive technologies are told of: the controls in drawing
    // order, the window's picture and its name, and what they keep of the
    // area (none before they are installed).
    const std::vector<DrawnControl *> &drawnControls() const { return lightweights_; }
    Picture windowPicture() const;
    QString windowPictureName() const;
    ScreenReaderNotices::AreaPart *screenReader() const { return screenReader_.get(); }
    // Whether assistive technologies read the whole window as it opens,
    // as they read a dialog.
    bool readWhole() const { return readWhole_; }
    void setReadWhole(bool whole) { readWhole_ = whole; }

    // Twips within the client area to pixels.
    QRect toPixels(float left, float top, float width, float height) const;
    QPoint toPixels(float x, float y) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void repaintChanges();
    void findShownControls();
    void fillBackground(QPainter &painter, const QRect &rect) const;
    WindowContents &contents_;
    std::vector<DrawnControl *> lightweights_;
    std::vector<DrawnControl *> dirty_;
    std::vector<TabStop *> tabStops_;
    // Worked out once a paint for all of its rectangles: the visible
    // controls with where they are, and what opaque pictures cover.
    struct Shown {
        const DrawnControl *control;
        QRect at;
    };
    std::vector<Shown> shown_;
    std::vector<QRect> opaque_;
    std::unique_ptr<ScreenReaderNotices::AreaPart> screenReader_;
    bool readWhole_ = false;
};
