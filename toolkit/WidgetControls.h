#pragma once

#include "toolkit/ClientArea.h"
#include "toolkit/Handler.h"
#include "toolkit/Look.h"

#include <QString>

class Label;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

// Controls that are Qt widgets: buttons, the text box, scroll bars. Their
// widgets belong to the window; a control only steers its widget. They take
// the keyboard: a button is pressed by Space or Return while it has the
// focus.

class WidgetControl : public TabStop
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
    int TabIndex() const override { return tabIndex_; }
    void setTabIndex(int index);
    QWidget *widget() const override { return widget_; }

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
