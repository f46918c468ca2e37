#include "toolkit/WidgetControls.h"

#include "toolkit/PaintedControls.h"
#include "toolkit/Program.h"
#include "toolkit/RuntimeError.h"
#include "toolkit/ScreenReaderNotices.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollBar>

WidgetControl::WidgetControl(ClientArea &area, QWidget *widget)
    : area_(area), widget_(widget), tabIndex_(area.tabStopCount())
{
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
    area_.orderTabStops();
}

void WidgetControl::Move(float left, float top, float width, float height)
{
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
    label.labelled_ = widget_;
    setAccessibleName(ScreenReaderNotices::oneLine(label.Caption()));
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
    button_ = static_cast<QPushButton *>(widget());
    button_->setAutoDefault(false);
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
    setAccessibleName(ScreenReaderNotices::oneLine(caption));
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
    if (button_->isEnabled())
        Program::Dispatch(handler);
}

namespace {

// Tab into the box selects its text, as on any text box; here the
// selection comes just after the box has told assistive technologies that
// it has the focus, so that a screen reader says the box (its label, then
// its text) before what is selected in it.
class LineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        const Qt::FocusReason reason = event->reason();
        const bool selectsAll =
            reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        if (!selectsAll || hasSelectedText()) {
            QLineEdit::focusInEvent(event);
            return;
        }
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hasFocus())
                    selectAll();
            },
            Qt::QueuedConnection);
    }
};

} // namespace

TextBox::TextBox(ClientArea &area) : WidgetControl(area, new LineEdit(&area))
{
    edit_ = static_cast<QLineEdit *>(widget());
    // Typing, and an assistive technology that sets the text for the
    // player; not the program's own assignments (setText).
    QObject::connect(edit_, &QLineEdit::textChanged, [this](const QString &text) { edited(text); });
}

void TextBox::setText(const QString &text)
{
    if (edit_->text() != text) {
        const QSignalBlocker blocker(edit_);
        edit_->setText(text);
    }
    if (text_ == text)
        return;
    text_ = text;
    if (change_)
        change_();
}

void TextBox::edited(const QString &text)
{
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
    value_ = bar_->value();
}

void ScrollBar::setSteps(int small, int large)
{
    bar_->setSingleStep(small);
    bar_->setPageStep(large);
}

void ScrollBar::setValue(int value)
{
    if (value < min_ || value > max_)
        Raise(Err::InvalidPropertyValue);
    if (value == value_)
        return;
    value_ = value;
    {
        const QSignalBlocker blocker(bar_);
        bar_->setValue(value);
    }
    if (change_)
        change_();
}

void ScrollBar::moved(int value)
{
    Program::Dispatch([this, value] { setValue(value); });
}

void ScrollBar::onChange(Handler handler)
{
    change_ = std::move(handler);
}
