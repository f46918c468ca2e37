#include "toolkit/Form.h"

#include "toolkit/Screen.h"
#include "toolkit/Services.h"
#include "toolkit/WindowSystem.h"

#include <algorithm>

// A window's place and size in twips, and the window manager's frame
// around it: Left, Top, Width and Height count the frame in.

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
