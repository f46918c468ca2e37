#pragma once

#include <QAccessible>
#include <QString>

#include <unordered_map>

class ClientArea;
class Label;
class Lightweight;
class QAccessibleInterface;

// What assistive technologies (a screen reader, a magnifier) learn of the
// windows through the desktop's accessibility bus. Each window is a window
// named by its caption; the controls that a window paints itself (labels,
// images, lines, shapes, and the window's own picture) are children of its
// client area beside the widgets, each with a role, a name and its place on
// the screen, as long as it is visible. The widgets speak for themselves.
//
// Nothing here runs while no assistive technology listens: the interfaces
// are made when one first asks, and the change notices below return at once.
namespace Accessibility {

// Makes the toolkit's windows known to Qt's accessibility. The client
// areas call it as they are made; calling it again changes nothing.
void install();

// A text as one line: line breaks read as spaces.
QString oneLine(QString text);

void sendNameChanged(const Lightweight &control);
void sendShownOrHidden(const Lightweight &control);
void sendCaptionChanged(const Label &label, bool wasEmpty);

// A painted control's name changed (a label's caption, a picture's name).
inline void nameChanged(const Lightweight &control)
{
    if (QAccessible::isActive())
        sendNameChanged(control);
}

// A label's caption changed: heard as its new name; a label without a
// caption has nothing to say and is left out, so the first caption brings
// it in and an empty one takes it out.
inline void captionChanged(const Label &label, bool wasEmpty)
{
    if (QAccessible::isActive())
        sendCaptionChanged(label, wasEmpty);
}

// A painted control was shown or hidden: it joins or leaves its window's
// children.
inline void shownOrHidden(const Lightweight &control)
{
    if (QAccessible::isActive())
        sendShownOrHidden(control);
}

// The interfaces of one client area's painted controls, made when an
// assistive technology first asks for them and deleted with their control.
// The window's own picture is the entry without a control.
class PaintedInterfaces
{
public:
    PaintedInterfaces() = default;
    ~PaintedInterfaces();
    PaintedInterfaces(const PaintedInterfaces &) = delete;
    PaintedInterfaces &operator=(const PaintedInterfaces &) = delete;

    // The control's interface, made if there is none yet.
    QAccessibleInterface *of(ClientArea &area, const Lightweight *control);
    // The control goes away: so does its interface, if it has one.
    void forget(const Lightweight *control);

private:
    std::unordered_map<const Lightweight *, QAccessible::Id> ids_;
};

} // namespace Accessibility
