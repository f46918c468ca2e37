#pragma once

#include <QAccessible>
#include <QString>

#include <memory>

class ClientArea;
class DrawnControl;
class Label;
class Lightweight;

// What the controls and the client areas tell assistive technologies (a
// screen reader, a magnifier) of what changes in a window. They tell it to
// their client area's part (AreaPart), which the layer that speaks to the
// assistive technologies makes for each area (see Accessibility.h); until
// that layer is installed, an area has none.
//
// Nothing here runs while no assistive technology listens: the change
// notices return at once.
namespace ScreenReaderNotices {

// A text as one line: line breaks read as spaces.
QString oneLine(QString text);

// What assistive technologies keep of one client area, owned by the area.
class AreaPart
{
public:
    AreaPart() = default;
    virtual ~AreaPart() = default;
    AreaPart(const AreaPart &) = delete;
    AreaPart &operator=(const AreaPart &) = delete;

    virtual void nameChanged(const Lightweight &control) = 0;
    virtual void captionChanged(const Label &label, bool wasEmpty) = 0;
    virtual void shownOrHidden(const Lightweight &control) = 0;
    // The window has the keyboard again.
    virtual void activated() = 0;
    // The control leaves the area.
    virtual void removed(const DrawnControl &control) = 0;
};

// How each client area gets its part, installed by the layer above.
using MakeAreaPart = std::unique_ptr<AreaPart> (*)(ClientArea &area);
void setMakeAreaPart(MakeAreaPart make);
// The area's part; none before the layer above is installed.
std::unique_ptr<AreaPart> makeAreaPart(ClientArea &area);

// A painted control's name changed (a label's caption, a picture's name).
inline void nameChanged(AreaPart *part, const Lightweight &control)
{
    if (part && QAccessible::isActive())
        part->nameChanged(control);
}

// A label's caption changed: heard as its new name; a label without a
// caption has nothing to say and is left out, so the first caption brings
// it in and an empty one takes it out.
inline void captionChanged(AreaPart *part, const Label &label, bool wasEmpty)
{
    if (part && QAccessible::isActive())
        part->captionChanged(label, wasEmpty);
}

// A painted control was shown or hidden: it joins or leaves its window's
// children.
inline void shownOrHidden(AreaPart *part, const Lightweight &control)
{
    if (part && QAccessible::isActive())
        part->shownOrHidden(control);
}

} // namespace ScreenReaderNotices
