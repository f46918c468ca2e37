#include "toolkit/Accessibility.h"

#include "toolkit/ClientArea.h"
#include "toolkit/FormWindow.h"
#include "toolkit/PaintedControls.h"
#include "toolkit/ScreenReaderNotices.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace Accessibility {

using ScreenReaderNotices::oneLine;

namespace {

// Whether assistive technologies see a painted control: when it is
// visible, and, for a label, has a caption to read.
bool seen(const Lightweight &control)
{
    if (!control.Visible())
        return false;
    const auto *label = dynamic_cast<const Label *>(&control);
    return !label || !label->Caption().isEmpty();
}

// What a client area paints that assistive technologies see, in drawing
// order: the window's picture (the entry without a control), then the
// controls seen.
std::vector<const Lightweight *> shownPainted(const ClientArea &area)
{
    std::vector<const Lightweight *> shown;
    if (!area.windowPicture().isNull())
        shown.push_back(nullptr);
    for (const DrawnControl *drawn : area.drawnControls()) {
        const auto *control = dynamic_cast<const Lightweight *>(drawn);
        if (control && seen(*control))
            shown.push_back(control);
    }
    return shown;
}

// What is kept of one client area: the interfaces of its painted controls,
// and what its window says. The area hears of its controls' changes here.
class AreaPart final : public ScreenReaderNotices::AreaPart
{
public:
    explicit AreaPart(ClientArea &area) : area_(area) {}

    void nameChanged(const Lightweight &control) override;
    void captionChanged(const Label &label, bool wasEmpty) override;
    void shownOrHidden(const Lightweight &control) override;
    void activated() override { announcer.activated(area_); }
    void removed(const DrawnControl &control) override;

    PaintedInterfaces painted;
    Announcer announcer;

private:
    void joinedOrLeft(const Lightweight &control, bool joined);
    ClientArea &area_;
};

// install() puts the making of the part in place before the first client
// area is made, so each area has one.
AreaPart &partOf(const ClientArea &area)
{
    return static_cast<AreaPart &>(*area.screenReader());
}

std::unique_ptr<ScreenReaderNotices::AreaPart> makePart(ClientArea &area)
{
    return std::make_unique<AreaPart>(area);
}

// A child of a window's client area that stands for no object of its own
// (a painted control is not a QObject) and has no children.
class AreaLeaf : public QAccessibleInterface
{
public:
    explicit AreaLeaf(ClientArea &area) : area_(&area) {}

    const ClientArea *area() const { return area_; }

    bool isValid() const override { return !area_.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(area_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

protected:
    QPointer<ClientArea> area_;
};

// One painted control, or the window's picture, as assistive technologies
// see it: a label is static text with its caption as name and text, an
// image or a shape a graphic, a line a separator; each where it is on the
// screen.
class PaintedInterface : public AreaLeaf, public QAccessibleTextInterface, public QAccessibleImageInterface
{
public:
    PaintedInterface(ClientArea &area, const Lightweight *control) : AreaLeaf(area), control_(control) {}

    const Lightweight *control() const { return control_; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !area_)
            return QString();
        if (const Label *label = asLabel())
            return oneLine(label->Caption());
        return control_ ? control_->AccessibleName() : area_->windowPictureName();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!area_)
            return QRect();
        const QRect local = control_ ? control_->pixelRect() : windowPictureRect();
        return QRect(area_->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override
    {
        if (asLabel())
            return QAccessible::StaticText;
        if (dynamic_cast<const Line *>(control_))
            return QAccessible::Separator;
        return QAccessible::Graphic; // an image, a shape, the window's picture
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const bool shown = area_ && area_->isVisible() && (!control_ || seen(*control_));
        state.invisible = !shown;
        state.offscreen = !shown;
        return state;
    }

    // A label that names a control says so.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> found;
        const Label *label = asLabel();
        if (label && label->labelled() && (match & QAccessible::Labelled)) {
            if (QAccessibleInterface *named = QAccessible::queryAccessibleInterface(label->labelled()))
                found.append({named, QAccessible::Labelled});
        }
        return found;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && asLabel())
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::ImageInterface && role() == QAccessible::Graphic)
            return static_cast<QAccessibleImageInterface *>(this);
        return nullptr;
    }

    // The label's text, its lines as the caption breaks them.
    QString text(int startOffset, int endOffset) const override
    {
        return caption().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(caption().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // A picture's name, and where it is.
    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override { return rect().size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

private:
    const Label *asLabel() const { return dynamic_cast<const Label *>(control_); }

    QString caption() const
    {
        const Label *label = asLabel();
        return label ? QString(label->Caption()).replace(QLatin1String("\r\n"), QLatin1String("\n")) : QString();
    }

    // The window's picture at its natural size from the top-left corner,
    // as far as the client area shows it.
    QRect windowPictureRect() const
    {
        const Picture picture = area_->windowPicture();
        if (picture.isNull())
            return QRect();
        const QSize size = picture.natural().deviceIndependentSize().toSize();
        return QRect(QPoint(0, 0), size) & area_->rect();
    }

    const Lightweight *control_;
};

// A client area: its widgets as Qt sees them, then the painted controls
// that are visible.
class AreaInterface : public QAccessibleWidget
{
public:
    explicit AreaInterface(ClientArea *area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override
    {
        return QAccessibleWidget::childCount() + static_cast<int>(shownPainted(area()).size());
    }

    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const std::vector<const Lightweight *> shown = shownPainted(area());
        const std::size_t at = static_cast<std::size_t>(index - widgets);
        if (at >= shown.size())
            return nullptr;
        return partOf(area()).painted.of(area(), shown[at]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *painted = dynamic_cast<const PaintedInterface *>(child);
        if (!painted)
            return QAccessibleWidget::indexOfChild(child);
        const std::vector<const Lightweight *> shown = shownPainted(area());
        const auto found = std::find(shown.begin(), shown.end(), painted->control());
        if (found == shown.end() || painted->area() != &area())
            return -1;
        return QAccessibleWidget::childCount() + static_cast<int>(found - shown.begin());
    }

    // The widgets lie over the painted controls, and a control over those
    // drawn before it.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        for (int i = 0; i < widgets; ++i) {
            QAccessibleInterface *widget = QAccessibleWidget::child(i);
            if (widget && !widget->state().invisible && widget->rect().contains(x, y))
                return widget;
        }
        for (int i = childCount() - 1; i >= widgets; --i) {
            QAccessibleInterface *painted = child(i);
            if (painted && painted->rect().contains(x, y))
                return painted;
        }
        return nullptr;
    }

private:
    ClientArea &area() const { return *static_cast<ClientArea *>(widget()); }
};

// A window of the program, named by its caption: a dialog when its design
// has it read whole as it opens, otherwise a window.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(FormWindow *window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        return static_cast<FormWindow *>(widget())->client().readWhole() ? QAccessible::Dialog : QAccessible::Window;
    }
};

// What a window says (Announcer): a notification of the client area,
// named by what it says.
class NotificationInterface : public AreaLeaf
{
public:
    explicit NotificationInterface(ClientArea &area) : AreaLeaf(area) {}

    void say(const QString &text) { text_ = text; }

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return QAccessible::State(); }

private:
    QString text_;
};

// The label the window puts beside a widget, if any (see
// WidgetControl::setLabel).
const Label *labelOf(const ClientArea &area, const QWidget *widget)
{
    for (const DrawnControl *drawn : area.drawnControls()) {
        const auto *label = dynamic_cast<const Label *>(drawn);
        if (label && label->labelled() == widget)
            return label;
    }
    return nullptr;
}

// A text box: one line of text the player edits, named by its label,
// which it says labels it. Its text reads the same at any offset asked
// for a line (the line at the cursor too, where the cursor stands after
// the last character), and can be set through the interface as if typed.
class TextBoxInterface : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxInterface(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        state.focusable = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        auto *area = dynamic_cast<ClientArea *>(edit()->parentWidget());
        const Label *label = area ? labelOf(*area, edit()) : nullptr;
        if (label && seen(*label) && (match & QAccessible::Label))
            found.append({partOf(*area).painted.of(*area, label), QAccessible::Label});
        return found;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text.
    QString text(int startOffset, int endOffset) const override
    {
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    // A line, a paragraph or the whole: the one line, from any offset in
    // it or at its end; pieces within it as any text reads them.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        if (offset == -2)
            offset = cursorPosition();
        if (!wholeLine(boundary))
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
        *startOffset = *endOffset = -1;
        if (offset < 0 || offset > characterCount())
            return QString();
        *startOffset = 0;
        *endOffset = characterCount();
        return edit()->text();
    }
    // Nothing stands before or after the one line.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        if (!wholeLine(boundary))
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
        *startOffset = *endOffset = -1;
        return QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        if (!wholeLine(boundary))
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
        *startOffset = *endOffset = -1;
        return QString();
    }

    // The cursor and the selection.
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + edit()->selectionLength();
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }

    // Where the characters are on the screen: the box's text starts at
    // its contents' left edge (the short numbers it holds do not scroll).
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return QRect();
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect contents = edit()->contentsRect();
        const int left = contents.left() + metrics.horizontalAdvance(edit()->text().left(offset));
        const int width = metrics.horizontalAdvance(edit()->text().at(offset));
        const QRect local(left, contents.center().y() - metrics.height() / 2, width, metrics.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // Editing, as typing would.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        QString whole = edit()->text();
        whole.replace(startOffset, endOffset - startOffset, text);
        edit()->setText(whole);
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    static bool wholeLine(QAccessible::TextBoundaryType boundary)
    {
        return boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary ||
               boundary == QAccessible::NoBoundary;
    }
};

// Qt keeps what the factory makes, and deletes it with its object.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *area = dynamic_cast<ClientArea *>(object))
        return new AreaInterface(area);
    if (auto *window = dynamic_cast<FormWindow *>(object))
        return new WindowInterface(window);
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return new TextBoxInterface(edit);
    return nullptr;
}

PaintedInterface *ours(QAccessible::Id id, const Lightweight *control)
{
    auto *painted = dynamic_cast<PaintedInterface *>(QAccessible::accessibleInterface(id));
    return painted && painted->control() == control ? painted : nullptr;
}

} // namespace

bool FocusTurn::passes(const QAccessibleEvent &event)
{
    if (event.type() == QAccessible::Focus && event.object()) {
        focused_ = event.object();
        QMetaObject::invokeMethod(
            &turn_, [this] { focused_ = nullptr; }, Qt::QueuedConnection);
        return true;
    }
    return !(event.type() == QAccessible::ValueChanged && focused_ && event.object() == focused_);
}

namespace {

// The notices pass through one FocusTurn on their way to the desktop's
// bridge (or to the handler that was there before).
struct NoticeFilter {
    FocusTurn turn;
    QAccessible::UpdateHandler below = nullptr;
};
std::unique_ptr<NoticeFilter> noticeFilter;

void filterNotice(QAccessibleEvent *event)
{
    if (!noticeFilter->turn.passes(*event))
        return;
    if (noticeFilter->below) {
        noticeFilter->below(event);
        return;
    }
    // Qt hands a notice to the bridge when no handler is in the way.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filterNotice);
}

} // namespace

void install()
{
    // Qt asks the factory installed last first, before its own widgets'
    // one; installing it again keeps its place.
    QAccessible::installFactory(factory);
    if (noticeFilter)
        return;
    ScreenReaderNotices::setMakeAreaPart(makePart);
    noticeFilter = std::make_unique<NoticeFilter>();
    noticeFilter->below = QAccessible::installUpdateHandler(filterNotice);
}

QString lastSaid(const ClientArea &area)
{
    return partOf(area).announcer.lastSaid();
}

namespace {

// A control joins its window's children or leaves them: besides its
// state, the parent's children change. Only a window on the screen tells:
// one that comes up is read afresh.
void AreaPart::joinedOrLeft(const Lightweight &control, bool joined)
{
    if (!area_.isVisible())
        return;
    QAccessibleInterface *accessible = painted.of(area_, &control);
    QAccessibleEvent state(accessible, joined ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessibleEvent children(accessible, joined ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(joined ? &children : &state);
    QAccessible::updateAccessibility(joined ? &state : &children);
}

void AreaPart::nameChanged(const Lightweight &control)
{
    if (!area_.isVisible())
        return;
    announcer.changed(area_, control);
    if (!seen(control))
        return; // not in the tree
    QAccessibleEvent event(painted.of(area_, &control), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AreaPart::shownOrHidden(const Lightweight &control)
{
    const auto *label = dynamic_cast<const Label *>(&control);
    if (label && label->Caption().isEmpty())
        return; // left out either way
    joinedOrLeft(control, control.Visible());
}

void AreaPart::captionChanged(const Label &label, bool wasEmpty)
{
    if (!label.Visible())
        return;
    if (wasEmpty == label.Caption().isEmpty()) {
        nameChanged(label);
        return;
    }
    joinedOrLeft(label, wasEmpty);
    if (area_.isVisible())
        announcer.changed(area_, label);
}

// The window's picture is the entry without a control: a control that
// leaves is never taken for it.
void AreaPart::removed(const DrawnControl &control)
{
    if (const auto *lightweight = dynamic_cast<const Lightweight *>(&control))
        painted.forget(lightweight);
}

} // namespace

PaintedInterfaces::~PaintedInterfaces()
{
    while (!ids_.empty())
        forget(ids_.begin()->first);
}

QAccessibleInterface *PaintedInterfaces::of(ClientArea &area, const Lightweight *control)
{
    const auto found = ids_.find(control);
    if (found != ids_.end()) {
        if (PaintedInterface *painted = ours(found->second, control))
            return painted;
    }
    // Qt's cache of interfaces owns it; forget deletes it there.
    auto *painted = new PaintedInterface(area, control);
    ids_[control] = QAccessible::registerAccessibleInterface(painted);
    return painted;
}

void PaintedInterfaces::forget(const Lightweight *control)
{
    const auto found = ids_.find(control);
    if (found == ids_.end())
        return;
    if (ours(found->second, control))
        QAccessible::deleteAccessibleInterface(found->second);
    ids_.erase(found);
}

Announcer::~Announcer()
{
    if (id_ && dynamic_cast<NotificationInterface *>(QAccessible::accessibleInterface(id_)))
        QAccessible::deleteAccessibleInterface(id_);
}

void Announcer::changed(ClientArea &area, const Lightweight &control)
{
    const auto *label = dynamic_cast<const Label *>(&control);
    const QString text = label ? oneLine(label->Caption()) : control.AccessibleName();
    const auto same = [&](const Change &change) { return change.control == &control; };
    const auto found = std::find_if(pending_.begin(), pending_.end(), same);
    if (found != pending_.end())
        found->text = text;
    else
        pending_.push_back({&control, text});
    if (queued_)
        return;
    queued_ = true;
    QMetaObject::invokeMethod(
        &area,
        [this, &area] {
            queued_ = false;
            sayWhenHeard(area);
        },
        Qt::QueuedConnection);
}

void Announcer::activated(ClientArea &area)
{
    sayWhenHeard(area);
}

void Announcer::sayWhenHeard(ClientArea &area)
{
    if (pending_.empty())
        return;
    if (!QAccessible::isActive()) {
        pending_.clear();
        return;
    }
    const QWidget *modal = QApplication::activeModalWidget();
    if (!area.isActiveWindow() || (modal && modal != area.window()))
        return; // said when the window has the keyboard again
    if (QThread::currentThread()->loopLevel() > 1) {
        // A handler waits in a box that has just closed: once it has
        // returned, its changes are said with their last texts.
        if (!retrying_) {
            retrying_ = true;
            QTimer::singleShot(RetryMs, &area, [this, &area] {
                retrying_ = false;
                sayWhenHeard(area);
            });
        }
        return;
    }
    QStringList texts;
    for (const Change &change : pending_) {
        if (!change.text.isEmpty())
            texts.append(change.text);
    }
    pending_.clear();
    if (texts.isEmpty())
        return;
    auto *notification = dynamic_cast<NotificationInterface *>(QAccessible::accessibleInterface(id_));
    if (!notification) {
        // Qt's cache of interfaces owns it.
        notification = new NotificationInterface(area);
        id_ = QAccessible::registerAccessibleInterface(notification);
    }
    said_ = texts.join(QLatin1String(". "));
    notification->say(said_);
    // The new name first, for those who keep the names they have read.
    QAccessibleEvent named(notification, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace Accessibility
