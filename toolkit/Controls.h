#pragma once

#include "toolkit/Picture.h"
#include "toolkit/RuntimeError.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ClientArea;
class QAction;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QScrollBar;
class QTimer;
class QWidget;

using Handler = std::function<void()>;

// ---------------------------------------------------------------------------
// Controls that their window draws itself: image, label, line and shape.
// Positions and sizes are twips within the window's client area.

class Lightweight
{
public:
    explicit Lightweight(ClientArea &area);
    virtual ~Lightweight();
    Lightweight(const Lightweight &) = delete;
    Lightweight &operator=(const Lightweight &) = delete;

    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    ClientArea &area() const { return area_; }
    // What the control is called for assistive technologies (a screen
    // reader, a magnifier): the window gives its pictures a short name of
    // their own; a label speaks its caption instead.
    QString AccessibleName() const { return accessibleName_; }
    void setAccessibleName(const QString &name);

    // Drawing, in pixels; only the window's paint calls these.
    virtual QRect pixelRect() const = 0;
    virtual void paint(QPainter &painter) const = 0;
    // The part that paint covers with solid colour, hiding what lies below
    // (none by default).
    virtual QRect opaqueRect() const { return QRect(); }
    // Asks for the repaint of the area the control covered and the one it
    // covers now; the window calls this once per turn of the event loop.
    void repaintChanges();

protected:
    // The place, size or visibility changed: the window repaints the
    // difference soon, however often it changes before then.
    void changed();
    void assign(float &field, float value);
    ClientArea &area_;

private:
    bool visible_ = true;
    bool dirty_ = false;
    QRect painted_;
    QString accessibleName_;
};

class BoxControl : public Lightweight
{
public:
    using Lightweight::Lightweight;
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void setLeft(float v);
    void setTop(float v);
    void setWidth(float v);
    void setHeight(float v);
    void Move(float left, float top, float width, float height);
    QRect pixelRect() const override;

private:
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

class Image : public BoxControl
{
public:
    using BoxControl::BoxControl;
    Picture picture() const { return picture_; }
    void setPicture(const Picture &picture);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    void paint(QPainter &painter) const override;
    QRect opaqueRect() const override;

private:
    Picture picture_;
    bool stretch_ = false;
    // The stretched version that the image shows, made when it is drawn at
    // a new size; the picture lets go of it once no image shows it.
    mutable Picture::Version shown_;
};

struct FontSpec {
    double points = 8.25;
    bool bold = false;
};
QFont makeFont(FontSpec style);

// The desktop's colours for kinds of things, as the player's theme sets
// them.
enum class SystemColor {
    ButtonFace, // the face of a button (usually light grey)
    ButtonText, // the text on a button (usually black)
    MenuText,   // the text of a menu's entries (usually black)
};
QColor systemColor(SystemColor color);

class Label : public BoxControl
{
public:
    using BoxControl::BoxControl;
    QString Caption() const { return caption_; }
    QColor ForeColor() const { return fore_; }
    QColor BackColor() const { return back_; }
    void setCaption(const QString &caption);
    void setFont(FontSpec font);
    void setAlignment(Qt::Alignment alignment);
    void setColors(QColor fore, QColor back);
    void setBorder(bool single);
    void paint(QPainter &painter) const override;
    // The control this label names for assistive technologies, if any
    // (see WidgetControl::setLabel).
    QWidget *labelled() const;

private:
    friend class WidgetControl;
    QString caption_;
    QPointer<QWidget> labelled_;
    QFont font_ = makeFont(FontSpec{});
    Qt::Alignment alignment_ = Qt::AlignLeft;
    QColor fore_ = Qt::black;
    QColor back_; // invalid: transparent
    bool border_ = false;
};

class Shape : public BoxControl
{
public:
    using BoxControl::BoxControl;
    void setFillColor(QColor color);
    void paint(QPainter &painter) const override;

private:
    QColor fill_ = Qt::white;
};

class Line : public Lightweight
{
public:
    using Lightweight::Lightweight;
    float X1() const { return x1_; }
    float Y1() const { return y1_; }
    float X2() const { return x2_; }
    float Y2() const { return y2_; }
    void setX1(float v);
    void setY1(float v);
    void setX2(float v);
    void setY2(float v);
    QRect pixelRect() const override;
    void paint(QPainter &painter) const override;

private:
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// Controls indexed from 0, like imgObject(0) to imgObject(7).
template <class C, int N> class ControlArray
{
public:
    explicit ControlArray(ClientArea &area)
    {
        for (int i = 0; i < N; ++i)
            items_.push_back(std::make_unique<C>(area));
    }
    C &operator()(int index)
    {
        if (index < 0 || index >= N)
            Raise(Err::SubscriptOutOfRange);
        return *items_[static_cast<std::size_t>(index)];
    }

private:
    std::vector<std::unique_ptr<C>> items_;
};

// ---------------------------------------------------------------------------
// Controls that are Qt widgets: buttons, the text box, scroll bars. Their
// widgets belong to the window; a control only steers its widget. They take
// the keyboard: a button is pressed by Space or Return while it has the
// focus.

class WidgetControl
{
public:
    WidgetControl(ClientArea &area, QWidget *widget);
    virtual ~WidgetControl();
    WidgetControl(const WidgetControl &) = delete;
    WidgetControl &operator=(const WidgetControl &) = delete;

    void Move(float left, float top, float width, float height);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    void setFont(FontSpec font);
    void SetFocus();
    // What assistive technologies call the control: a name of its own, or
    // the caption of the label the window puts beside it, following it.
    void setAccessibleName(const QString &name);
    void setLabel(Label &label);
    // The place in the window's keyboard order; until set, the order in
    // which the controls were made.
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int index);
    QWidget *widget() const { return widget_; }

protected:
    // After a change of size or font.
    virtual void layOut() {}
    ClientArea &area_;

private:
    QWidget *widget_;
    bool visible_ = true;
    int tabIndex_;
};

class CommandButton : public WidgetControl
{
public:
    explicit CommandButton(ClientArea &area);
    QString Caption() const;
    void setCaption(const QString &caption);
    void onClick(Handler handler);
    // Presses the button as the player would.
    void click();

protected:
    void layOut() override { fitCaption(); }

private:
    // Lays the caption out again for the button's size and font.
    void fitCaption();
    QPushButton *button_;
    QString caption_;
    Handler click_;
};

class TextBox : public WidgetControl
{
public:
    explicit TextBox(ClientArea &area);
    QString Text() const { return text_; }
    // Change runs when the text differs, also when code assigns it.
    void setText(const QString &text);
    void onChange(Handler handler);

private:
    void edited(const QString &text);
    QLineEdit *edit_;
    QString text_;
    Handler change_;
};

class ScrollBar : public WidgetControl
{
public:
    ScrollBar(ClientArea &area, Qt::Orientation orientation);
    void setRange(int min, int max);
    void setSteps(int small, int large);
    int Value() const { return value_; }
    // A value outside the range is an error and changes nothing; Change
    // runs when the value differs, also when code assigns it.
    void setValue(int value);
    void onChange(Handler handler);

private:
    void moved(int value);
    QScrollBar *bar_;
    int value_ = 0;
    int min_ = 0, max_ = 32767;
    Handler change_;
};

// A menu of the window's menu bar, or an entry of one.
class Menu
{
public:
    Menu(ClientArea &area, const QString &caption); // on the menu bar
    Menu(Menu &parent, const QString &caption);     // an entry
    QString Caption() const;
    bool Checked() const;
    void setChecked(bool checked);
    void onClick(Handler handler);
    void click();
    QAction *action() const { return action_; }

private:
    QMenu *menu_ = nullptr;
    QAction *action_ = nullptr;
    Handler click_;
};

// A timer. An interval of 1 ms ticks at the classic desktop rate, 64 times a
// second; longer intervals round up to whole 15.625 ms periods. A tick that
// falls due while the timer's own handler still runs is dropped. The
// handler may unload the timer's window: the tick then touches the timer no
// more.
class Timer
{
public:
    Timer();
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    int Interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void onTimer(Handler handler);
    // One tick, as the timer gives it.
    void tick();

private:
    int interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
    Handler handler_;
    // False once the timer is gone; a running tick holds a copy.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
