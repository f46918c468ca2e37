#pragma once

#include "toolkit/ClientArea.h"
#include "toolkit/Look.h"
#include "toolkit/Picture.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

// Controls that their window draws itself: image, label, line and shape.
// Positions and sizes are twips within the window's client area.

class Lightweight : public DrawnControl
{
public:
    explicit Lightweight(ClientArea &area);
    virtual ~Lightweight();
    Lightweight(const Lightweight &) = delete;
    Lightweight &operator=(const Lightweight &) = delete;

    bool Visible() const override { return visible_; }
    void setVisible(bool visible);
    ClientArea &area() const { return area_; }
    // What the control is called for assistive technologies (a screen
    // reader, a magnifier): the window gives its pictures a short name of
    // their own; a label speaks its caption instead.
    QString AccessibleName() const { return accessibleName_; }
    void setAccessibleName(const QString &name);

    // Drawing, in pixels; only the window's paint calls these.
    QRect pixelRect() const override = 0;
    void paint(QPainter &painter) const override = 0;
    // The part that paint covers with solid colour, hiding what lies below
    // (none by default).
    QRect opaqueRect() const override { return QRect(); }
    // Asks for the repaint of the area the control covered and the one it
    // covers now; the window calls this once per turn of the event loop.
    void repaintChanges() override;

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
