#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

#include <unordered_map>
#include <vector>

class ClientArea;
class Lightweight;
class QAccessibleInterface;

// What assistive technologies (a screen reader, a magnifier) learn of the
// windows through the desktop's accessibility bus. Each window is a window
// named by its caption; the controls that a window paints itself (labels,
// images, lines, shapes, and the window's own picture) are children of its
// client area beside the widgets, each with a role, a name and its place on
// the screen, as long as it is visible. The widgets speak for themselves.
//
// A window that the design has read whole is a dialog: a screen reader reads
// its texts, in the order they stand, as it opens. What the program changes
// while the player uses a window (a label's text, a picture's name) is said
// once the handler that changed it has returned (see Announcer).
//
// The controls and the client areas know none of this: they tell their
// area's part (see ScreenReaderNotices.h), which install() has each client
// area make. Nothing here runs while no assistive technology listens: the
// interfaces are made when one first asks, and the change notices return at
// once.
namespace Accessibility {

// Makes the toolkit's windows known to Qt's accessibility. A window calls
// it before it makes its client area; calling it again changes nothing.
void install();

// What a screen reader reads of a control that gets the focus it reads
// once the handler that runs has returned: it asks through the event loop.
// A value that the same turn gives the control is already in what it reads,
// and is not told again as a change; otherwise it would be said twice (a
// kind picked from a menu sets the scroll bar that has the focus back as
// the menu closes). install() puts one in the way of Qt's notices.
class FocusTurn
{
public:
    FocusTurn() = default;
    FocusTurn(const FocusTurn &) = delete;
    FocusTurn &operator=(const FocusTurn &) = delete;

    // Whether the notice goes on to the assistive technologies.
    bool passes(const QAccessibleEvent &event);

private:
    QObject turn_; // ends the turn's memory once the loop is back
    QPointer<QObject> focused_;
};

// What the area's window said last (see Announcer); empty before it first
// said something.
QString lastSaid(const ClientArea &area);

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

// What a window says of itself: the new text of each label, and the new
// name of each picture, that the program changed, said once the handler
// that changed them has returned, in the order they first changed, each
// with its last text. It speaks only while it has the keyboard: what
// changes while a message box is up, or another window has the keyboard,
// is said when the window has it again. A screen reader hears it as a
// notification that comes up; the notification is not one of the window's
// children.
class Announcer
{
public:
    Announcer() = default;
    ~Announcer();
    Announcer(const Announcer &) = delete;
    Announcer &operator=(const Announcer &) = delete;

    void changed(ClientArea &area, const Lightweight &control);
    // The window has the keyboard again.
    void activated(ClientArea &area);
    // What the window said last; empty before it first said something.
    QString lastSaid() const { return said_; }

private:
    void sayWhenHeard(ClientArea &area);
    struct Change {
        const Lightweight *control;
        QString text;
    };
    static constexpr int RetryMs = 100;
    std::vector<Change> pending_;
    bool queued_ = false;
    bool retrying_ = false;
    QString said_;
    QAccessible::Id id_ = 0; // the notification's interface, once made
};

} // namespace Accessibility
