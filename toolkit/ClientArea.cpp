// The client area of a window: it draws the lightweight controls, repaints
// only what changed, and keeps the tab order of the controls that take the
// keyboard.
#include "toolkit/ClientArea.h"

#include "toolkit/Screen.h"

#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

ClientArea::ClientArea(QWidget *parent, WindowContents &contents) : QWidget(parent), contents_(contents)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    screenReader_ = ScreenReaderNotices::makeAreaPart(*this);
}

// A window that has the keyboard again says what changed while it waited.
bool ClientArea::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && screenReader_)
        screenReader_->activated();
    return handled;
}

void ClientArea::add(DrawnControl *control)
{
    lightweights_.push_back(control);
}

void ClientArea::remove(DrawnControl *control)
{
    const auto member = std::find(lightweights_.begin(), lightweights_.end(), control);
    if (member == lightweights_.end())
        return;
    dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), control), dirty_.end());
    lightweights_.erase(member);
    if (screenReader_)
        screenReader_->removed(*control);
}

void ClientArea::markDirty(DrawnControl *control)
{
    if (dirty_.empty())
        QMetaObject::invokeMethod(
            this, [this] { repaintChanges(); }, Qt::QueuedConnection);
    dirty_.push_back(control);
}

void ClientArea::repaintChanges()
{
    std::vector<DrawnControl *> changed;
    changed.swap(dirty_);
    for (DrawnControl *control : changed)
        control->repaintChanges();
}

void ClientArea::addTabStop(TabStop *control)
{
    tabStops_.push_back(control);
}

void ClientArea::removeTabStop(TabStop *control)
{
    tabStops_.erase(std::remove(tabStops_.begin(), tabStops_.end(), control), tabStops_.end());
}

void ClientArea::orderTabStops()
{
    std::stable_sort(tabStops_.begin(), tabStops_.end(),
                     [](const TabStop *a, const TabStop *b) { return a->TabIndex() < b->TabIndex(); });
    for (std::size_t i = 1; i < tabStops_.size(); ++i)
        QWidget::setTabOrder(tabStops_[i - 1]->widget(), tabStops_[i]->widget());
}

void ClientArea::focusFirstStop()
{
    for (const TabStop *control : tabStops_) {
        QWidget *widget = control->widget();
        if (widget->isVisibleTo(window()) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            // Show the player where Return goes, as after a Tab.
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            return;
        }
    }
    // None can: the window takes the keyboard itself. Its menu bar then
    // knows where to give it back after menu mode, and a click anywhere in
    // the window takes it back from the menu bar.
    window()->setFocusPolicy(Qt::ClickFocus);
    window()->setFocus(Qt::OtherFocusReason);
}

Picture ClientArea::windowPicture() const
{
    return contents_.picture();
}

QString ClientArea::windowPictureName() const
{
    return contents_.pictureName();
}

QMenuBar *ClientArea::menuBar()
{
    return contents_.menuBar();
}

QRect ClientArea::toPixels(float left, float top, float width, float height) const
{
    return Screen::toPixels(left, top, width, height);
}

QPoint ClientArea::toPixels(float x, float y) const
{
    return Screen::toPixels(x, y);
}

void ClientArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const Picture picture = contents_.picture();
    findShownControls();
    // One exposed rectangle at a time: a clip of one rectangle lets the
    // painter copy pictures and fill plainly, where a clip of many takes a
    // much slower road on large screens.
    for (const QRect &r : event->region()) {
        painter.setClipRect(r);
        fillBackground(painter, r);
        if (!picture.isNull())
            painter.drawPixmap(0, 0, picture.natural());
        for (const Shown &shown : shown_) {
            if (r.intersects(shown.at))
                shown.control->paint(painter);
        }
    }
}

void ClientArea::findShownControls()
{
    shown_.clear();
    opaque_.clear();
    // Opaque pictures hide the background only on a screen of a
    // whole-numbered scale, where a picture covers its box exactly.
    const qreal ratio = devicePixelRatioF();
    const bool wholeScale = ratio == std::round(ratio);
    for (const DrawnControl *control : lightweights_) {
        if (!control->Visible())
            continue;
        shown_.push_back({control, control->pixelRect()});
        if (wholeScale) {
            const QRect opaque = control->opaqueRect();
            if (!opaque.isEmpty())
                opaque_.push_back(opaque);
        }
    }
}

void ClientArea::fillBackground(QPainter &painter, const QRect &rect) const
{
    // The background where no opaque picture hides it.
    QRegion open;
    bool hidden = false;
    for (const QRect &opaque : opaque_) {
        if (!opaque.intersects(rect))
            continue;
        if (!hidden)
            open = QRegion(rect);
        hidden = true;
        open -= opaque;
    }
    if (!hidden) {
        painter.fillRect(rect, palette().window());
        return;
    }
    for (const QRect &part : open)
        painter.fillRect(part, palette().window());
}
