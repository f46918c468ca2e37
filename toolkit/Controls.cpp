/*
 * Implements the window's controls on top of a ClientArea. Lightweight controls register with the
 * area when made and are drawn by it; their property changes mark them dirty once, and the area
 * later calls repaintChanges to invalidate the old and new pixel rectangles. Widget controls wrap
 * a Qt widget parented to the area and register as tab stops. What the player does to buttons,
 * text boxes, scroll bars, menus and timers reaches the program's handlers through
 * Program::Dispatch. The program's own writes to a widget block its signals, so they do not come
 * back as events.
 */
#include "toolkit/Controls.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Form.h"
#include "toolkit/Program.h"
#include "toolkit/RuntimeError.h"
#include "toolkit/SystemTick.h"
#include "toolkit/TickSchedule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <chrono>
#include <cmath>

QFont makeFont(FontSpec style)
{
    // The classic bitmap face is rarely there: a sans-serif of about its
    // width stands in, so that texts fit the boxes they were laid out for.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans Narrow"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    // The size is fractional, so a spec of 8.25 points keeps its quarter point.
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    return font;
}

// --- Lightweight -----------------------------------------------------------

Lightweight::Lightweight(ClientArea &area) : area_(area)
{
    // Added in the constructor, each control goes to the end of the area's drawing order, so later
    // controls paint over earlier ones.
    area_.add(this);
}

Lightweight::~Lightweight()
{
    // Pairs with add in the constructor; the area keeps plain pointers to its controls.
    area_.remove(this);
}

void Lightweight::setVisible(bool visible)
{
    // Setting the same value sends neither a repaint request nor an accessibility notice.
    if (visible_ == visible)
        return;
    visible_ = visible;
    // Goes through the dirty path: repaintChanges treats a hidden control as an empty rectangle,
    // so the place where it was painted is erased.
    changed();
    Accessibility::shownOrHidden(*this);
}

void Lightweight::setAccessibleName(const QString &name)
{
    if (accessibleName_ == name)
        return;
    accessibleName_ = name;
    Accessibility::nameChanged(*this);
}

void Lightweight::assign(float &field, float value)
{
    // Shared by the geometry setters; the value is stored before the area is told, so pixelRect
    // gives the new box when the repaint is worked out.
    field = value;
    changed();
}

void Lightweight::changed()
{
    // Only the first change between repaints reaches the area, so a control moved several times in
    // one handler is queued once.
    if (dirty_)
        return;
    dirty_ = true;
    area_.markDirty(this);
}

void Lightweight::repaintChanges()
{
    dirty_ = false;
    // painted_ is the rectangle last invalidated for this control; an empty rectangle stands for
    // hidden.
    const QRect now = visible_ ? pixelRect() : QRect();
    if (now == painted_)
        return;
    // A short move repaints one rectangle over both places.
    const QRect both = painted_ | now;
    // Areas are computed in long long, so width times height cannot overflow int.
    const auto area = [](const QRect &r) { return static_cast<long long>(r.width()) * r.height(); };
    // A 10x10 box moved 5 pixels right gives a 15x10 union of 150, at most 2*(100+100), so one
    // update; moved from (0,0) to (100,100) the union is 110x110, or 12100, so the two rectangles
    // are updated separately. Showing or hiding also takes the separate path.
    if (!painted_.isEmpty() && !now.isEmpty() && area(both) <= 2 * (area(painted_) + area(now))) {
        area_.update(both);
    } else {
        if (!painted_.isEmpty())
            area_.update(painted_);
        if (!now.isEmpty())
            area_.update(now);
    }
    // Kept so the next call erases exactly this rectangle.
    painted_ = now;
}

void BoxControl::setLeft(float v)
{
    assign(left_, v);
}

void BoxControl::setTop(float v)
{
    assign(top_, v);
}

void BoxControl::setWidth(float v)
{
    assign(width_, v);
}

void BoxControl::setHeight(float v)
{
    assign(height_, v);
}

void BoxControl::Move(float left, float top, float width, float height)
{
    // All four edges are stored before a single change is reported.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed();
}

QRect BoxControl::pixelRect() const
{
    // Geometry is kept in twips and converted on each call.
    return area_.toPixels(left_, top_, width_, height_);
}

void Image::setPicture(const Picture &picture)
{
    // Clearing the cached stretched copy makes paint rescale the new picture on its next draw.
    shown_ = Picture::Version();
    picture_ = picture;
    // The box does not move, so updating its current rectangle at once is enough, without dirty
    // tracking.
    area_.update(pixelRect());
}

void Image::setStretch(bool stretch)
{
    stretch_ = stretch;
    area_.update(pixelRect());
}

void Image::paint(QPainter &painter) const
{
    const QRect r = pixelRect();
    if (picture_.isNull() || r.isEmpty())
        return;
    if (stretch_) {
        const qreal ratio = painter.device()->devicePixelRatioF();
        // The stretched copy is rebuilt only when the box size or the device pixel ratio differs
        // from what it was made for.
        if (!shown_.isAt(r.size(), ratio))
            shown_ = picture_.stretched(r.size(), ratio);
        painter.drawPixmap(r.topLeft(), shown_.pixmap());
    } else {
        // Unstretched, the picture keeps its natural size, clipped to the box; save and restore
        // keep that clip off the controls painted after it.
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        painter.drawPixmap(r.topLeft(), picture_.natural());
        painter.restore();
    }
}

QRect Image::opaqueRect() const
{
    // A stretched picture without transparency covers its whole box.
    if (!stretch_ || picture_.isNull() || picture_.hasAlphaChannel())
        return QRect();
    return pixelRect();
}

void Label::setCaption(const QString &caption)
{
    if (caption_ == caption)
        return;
    // Told to the accessibility notice, so it can tell a caption that was empty before.
    const bool wasEmpty = caption_.isEmpty();
    caption_ = caption;
    area_.update(pixelRect());
    // A label tied by setLabel names its widget, so the widget's accessible name follows the
    // caption, flattened to one line.
    if (labelled_)
        labelled_->setAccessibleName(Accessibility::oneLine(caption_));
    Accessibility::captionChanged(*this, wasEmpty);
}

QWidget *Label::labelled() const
{
    return labelled_;
}

void Label::setFont(FontSpec font)
{
    font_ = makeFont(font);
    area_.update(pixelRect());
}

void Label::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    area_.update(pixelRect());
}

QColor systemColor(SystemColor color)
{
    // Read from the application palette on each call, so a palette change shows at the next paint.
    switch (color) {
    case SystemColor::ButtonFace:
        return QApplication::palette().color(QPalette::Button);
    case SystemColor::ButtonText:
        return QApplication::palette().color(QPalette::ButtonText);
    case SystemColor::MenuText:
        // The theme's palette for menus, whose entries are drawn in its
        // text colour.
        return QApplication::palette("QMenu").color(QPalette::Text);
    }
    // Reached only for a value outside the three cases: an invalid colour.
    return QColor();
}

void Label::setColors(QColor fore, QColor back)
{
    fore_ = fore;
    back_ = back;
    area_.update(pixelRect());
}

void Label::setBorder(bool single)
{
    border_ = single;
    area_.update(pixelRect());
}

void Label::paint(QPainter &painter) const
{
    const QRect r = pixelRect();
    // An invalid back colour fills nothing, so what lies below shows through.
    if (back_.isValid())
        painter.fillRect(r, back_);
    QRect text = r;
    if (border_) {
        painter.setPen(Qt::black);
        // The frame sits one pixel inside the right and bottom edges, and the text is inset 2
        // pixels sideways and 1 vertically to clear it.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        text = r.adjusted(2, 1, -2, -1);
    }
    painter.setPen(fore_);
    painter.setFont(font_);
    // A box one line high keeps its text on that line, even a little wider.
    const bool oneLine = text.height() < 2 * QFontMetrics(font_).lineSpacing();
    const int flags = alignment_ | Qt::AlignTop | (oneLine ? Qt::TextDontClip : Qt::TextWordWrap);
    painter.drawText(text, flags, caption_);
}

void Shape::setFillColor(QColor color)
{
    fill_ = color;
    area_.update(pixelRect());
}

void Shape::paint(QPainter &painter) const
{
    painter.fillRect(pixelRect(), fill_);
}

void Line::setX1(float v)
{
    assign(x1_, v);
}

void Line::setY1(float v)
{
    assign(y1_, v);
}

void Line::setX2(float v)
{
    assign(x2_, v);
}

void Line::setY2(float v)
{
    assign(y2_, v);
}

QRect Line::pixelRect() const
{
    const QPoint a = area_.toPixels(x1_, y1_);
    const QPoint b = area_.toPixels(x2_, y2_);
    // Either end may be the top-left; ends (10,5) and (2,8) normalize to (2,5)-(10,8), grown by a
    // pixel each side to (1,4)-(11,9) so the repaint covers the pen at the ends.
    return QRect(a, b).normalized().adjusted(-1, -1, 1, 1);
}

void Line::paint(QPainter &painter) const
{
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(area_.toPixels(x1_, y1_), area_.toPixels(x2_, y2_));
}

// --- Widget controls ---------------------------------------------------------

WidgetControl::WidgetControl(ClientArea &area, QWidget *widget)
    : area_(area), widget_(widget), tabIndex_(area.tabStopCount())
{
    // TabIndex starts as the number of stops already there, so controls take the keyboard in the
    // order they were made until setTabIndex changes it.
    widget_->show();
    area_.addTabStop(this);
}

WidgetControl::~WidgetControl()
{
    area_.removeTabStop(this);
}

void WidgetControl::setTabIndex(int index)
{
    tabIndex_ = index;
    // The area's stops are sorted again on each call, so the order is current after every single
    // change.
    area_.orderTabStops();
}

void WidgetControl::Move(float left, float top, float width, float height)
{
    // Widgets are placed at once, not through the dirty path; layOut then lets the control adapt
    // to its new size.
    widget_->setGeometry(area_.toPixels(left, top, width, height));
    layOut();
}

bool WidgetControl::Enabled() const
{
    return widget_->isEnabled();
}
void WidgetControl::setEnabled(bool enabled)
{
    widget_->setEnabled(enabled);
}

void WidgetControl::setVisible(bool visible)
{
    visible_ = visible;
    widget_->setVisible(visible);
}

void WidgetControl::setFont(FontSpec font)
{
    widget_->setFont(makeFont(font));
    layOut();
}

void WidgetControl::SetFocus()
{
    widget_->setFocus();
}

void WidgetControl::setAccessibleName(const QString &name)
{
    widget_->setAccessibleName(name);
}

void WidgetControl::setLabel(Label &label)
{
    // Later caption changes rename this widget too (see Label::setCaption).
    label.labelled_ = widget_;
    setAccessibleName(Accessibility::oneLine(label.Caption()));
}

namespace {

// Return presses the button that has the focus, as Space does.
class PushButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Only an unrepeated Return or keypad Enter without other modifiers presses: a held key
        // clicks once, and Ctrl+Return goes on to Qt's handling.
        if (enter && !event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

CommandButton::CommandButton(ClientArea &area) : WidgetControl(area, new PushButton(&area))
{
    // The widget was made as the PushButton above, so this cast holds.
    button_ = static_cast<QPushButton *>(widget());
    // Not auto-default, so Return is left to the subclass's own handling.
    button_->setAutoDefault(false);
    // Mouse, Space and the Return handling all arrive through clicked, so each click is dispatched
    // rather than run inside Qt's signal.
    QObject::connect(button_, &QPushButton::clicked, [this] { click(); });
}

QString CommandButton::Caption() const
{
    return caption_;
}

void CommandButton::setCaption(const QString &caption)
{
    caption_ = caption;
    fitCaption();
    // Spoken as one line, whatever breaks the button needs to show it.
    setAccessibleName(Accessibility::oneLine(caption));
}

namespace {

// A caption too wide for its button breaks between words, as on the
// classic buttons.
QString wrapWords(const QString &text, const QFontMetrics &metrics, int width)
{
    QString result;
    QString line;
    for (const QString &word : text.split(u' ')) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        // A new line starts only after a non-empty one, so a word wider than the box stays whole
        // on a line of its own; for "Save all files" where "Save all" is too wide but "all files"
        // fits, the result is "Save\nall files".
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            result += line + u'\n';
            line = word;
        } else {
            line = candidate;
        }
    }
    return result + line;
}

} // namespace

void CommandButton::fitCaption()
{
    constexpr int Padding = 8;
    // caption_ keeps the unbroken text, so each refit wraps afresh and Caption gives no inserted
    // breaks.
    button_->setText(wrapWords(caption_, button_->fontMetrics(), button_->width() - Padding));
}
void CommandButton::onClick(Handler handler)
{
    click_ = std::move(handler);
}

void CommandButton::click()
{
    // A copy: the handler may unload the button's window.
    const Handler handler = click_;
    // Checked when the click happens, so a button disabled by an earlier handler dispatches
    // nothing.
    if (button_->isEnabled())
        Program::Dispatch(handler);
}

TextBox::TextBox(ClientArea &area) : WidgetControl(area, new QLineEdit(&area))
{
    edit_ = static_cast<QLineEdit *>(widget());
    // Typing, and an assistive technology that sets the text for the
    // player; not the program's own assignments (setText).
    QObject::connect(edit_, &QLineEdit::textChanged, [this](const QString &text) { edited(text); });
}

void TextBox::setText(const QString &text)
{
    // The widget is written only when it differs, with its signals blocked, so the program's own
    // assignment does not return as an edit.
    if (edit_->text() != text) {
        const QSignalBlocker blocker(edit_);
        edit_->setText(text);
    }
    if (text_ == text)
        return;
    text_ = text;
    // Change runs only when the stored text really changes; typed text arrives here through edited
    // with the widget already holding it.
    if (change_)
        change_();
}

void TextBox::edited(const QString &text)
{
    // Typing is not acted on inside Qt's signal; setText runs once Program::Dispatch calls it,
    // then stores the text and fires Change.
    Program::Dispatch([this, text] { setText(text); });
}

void TextBox::onChange(Handler handler)
{
    change_ = std::move(handler);
}

namespace {

// The arrow keys step the bar the way its arrow buttons do: Left and Up
// toward the left or top arrow, Right and Down toward the other one, on a
// bar of either direction. (Qt's scroll bar steps backwards on Left and
// Right.)
class ScrollBarWidget : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool left = event->key() == Qt::Key_Left;
        if ((left || event->key() == Qt::Key_Right) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A mirrored horizontal bar has its lowering arrow at the right.
            const bool mirrored = orientation() == Qt::Horizontal && isRightToLeft();
            // left != mirrored: Left on a plain bar, or Right on a mirrored horizontal bar, steps
            // toward the minimum; the other two cases step toward the maximum.
            triggerAction(left != mirrored ? SliderSingleStepSub : SliderSingleStepAdd);
            event->accept();
            return;
        }
        QScrollBar::keyPressEvent(event);
    }
};

} // namespace

ScrollBar::ScrollBar(ClientArea &area, Qt::Orientation orientation)
    : WidgetControl(area, new ScrollBarWidget(orientation, &area))
{
    bar_ = static_cast<QScrollBar *>(widget());
    // Strong focus lets the bar take the keyboard by Tab and by click, as a tab stop.
    bar_->setFocusPolicy(Qt::StrongFocus);
    // Like the classic bar: Change when a drag ends, not while dragging.
    bar_->setTracking(false);
    QObject::connect(bar_, &QScrollBar::valueChanged, [this](int value) { moved(value); });
}

void ScrollBar::setRange(int min, int max)
{
    min_ = min;
    max_ = max;
    const QSignalBlocker blocker(bar_);
    bar_->setRange(min, max);
    // Qt clamps the current value into the new range; read back silently, so narrowing 0..100 to
    // 0..10 with value 50 leaves value_ at 10 and fires no Change.
    value_ = bar_->value();
}

void ScrollBar::setSteps(int small, int large)
{
    bar_->setSingleStep(small);
    bar_->setPageStep(large);
}

void ScrollBar::setValue(int value)
{
    // Checked against the stored range first: 11 on a 0..10 bar raises InvalidPropertyValue.
    if (value < min_ || value > max_)
        Raise(Err::InvalidPropertyValue);
    if (value == value_)
        return;
    value_ = value;
    {
        // Blocked, so the program's own assignment does not come back through moved.
        const QSignalBlocker blocker(bar_);
        bar_->setValue(value);
    }
    if (change_)
        change_();
}

void ScrollBar::moved(int value)
{
    // A drag that ends or an arrow step reaches setValue only through Program::Dispatch, as typing
    // does in TextBox.
    Program::Dispatch([this, value] { setValue(value); });
}

void ScrollBar::onChange(Handler handler)
{
    change_ = std::move(handler);
}

// --- Menus -----------------------------------------------------------------

Menu::Menu(ClientArea &area, const QString &caption)
{
    // A top-level menu on the area's menu bar; its own action carries the caption and the check
    // mark, and no click is connected.
    menu_ = area.menuBar()->addMenu(caption);
    action_ = menu_->menuAction();
}

Menu::Menu(Menu &parent, const QString &caption)
{
    // An item: a plain action in the parent's menu, whose triggered signal dispatches the click
    // handler.
    action_ = parent.menu_->addAction(caption);
    QObject::connect(action_, &QAction::triggered, [this] { click(); });
}

QString Menu::Caption() const
{
    return action_->text();
}
bool Menu::Checked() const
{
    return action_->isChecked();
}

void Menu::setChecked(bool checked)
{
    // Made checkable on the first setChecked, so an item never set stays a plain entry.
    action_->setCheckable(true);
    action_->setChecked(checked);
}

void Menu::onClick(Handler handler)
{
    click_ = std::move(handler);
}
void Menu::click()
{
    // A copy: the handler may unload the menu's window.
    const Handler handler = click_;
    Program::Dispatch(handler);
}

// --- Timer -----------------------------------------------------------------

Timer::Timer() = default;

Timer::~Timer()
{
    *alive_ = false;
    systemTick().remove(*this);
}

void Timer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    // An enabled timer takes the new interval at once; a disabled one just keeps it.
    if (enabled_)
        setEnabled(true);
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // A zero or negative interval keeps the timer off the system tick even when enabled.
    if (enabled_ && interval_ > 0)
        systemTick().add(*this, TickSchedule::period(interval_));
    else
        systemTick().remove(*this);
}

void Timer::onTimer(Handler handler)
{
    handler_ = std::move(handler);
}

void Timer::tick()
{
    if (running_)
        return; // the previous tick is still in its handler: this one is dropped
    running_ = true;
    const std::shared_ptr<bool> alive = alive_;
    // Local copies, so the flag and the handler outlive a handler that destroys this timer.
    const Handler handler = handler_;
    // Clears running_ as tick leaves, by return or exception, but only while the timer still
    // exists.
    struct Done {
        Timer &timer;
        const std::shared_ptr<bool> &alive;
        ~Done()
        {
            if (*alive)
                timer.running_ = false;
        }
    } done{*this, alive};
    Program::Dispatch(handler);
}
