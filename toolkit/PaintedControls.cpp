/*
 * Implements the controls that the client area paints itself. Each registers with its area on
 * construction and leaves on destruction. A change of place, size or visibility goes through
 * changed, which queues the control once with the area; the area later calls repaintChanges, which
 * compares the new pixel rectangle with the one last painted and asks for updates. Changes of look
 * alone (caption, font, colour, picture) update the current rectangle at once instead.
 */
#include "toolkit/PaintedControls.h"

#include "toolkit/ScreenReaderNotices.h"

#include <QFontMetrics>
#include <QPainter>

Lightweight::Lightweight(ClientArea &area) : area_(area)
{
    area_.add(this);
}

Lightweight::~Lightweight()
{
    area_.remove(this);
}

void Lightweight::setVisible(bool visible)
{
    // No change means no repaint and no screen-reader notice.
    if (visible_ == visible)
        return;
    visible_ = visible;
    changed();
    ScreenReaderNotices::shownOrHidden(area_.screenReader(), *this);
}

void Lightweight::setAccessibleName(const QString &name)
{
    if (accessibleName_ == name)
        return;
    accessibleName_ = name;
    ScreenReaderNotices::nameChanged(area_.screenReader(), *this);
}

void Lightweight::assign(float &field, float value)
{
    field = value;
    changed();
}

void Lightweight::changed()
{
    // Many setter calls before the next turn still queue the control once; repaintChanges clears
    // the flag.
    if (dirty_)
        return;
    dirty_ = true;
    area_.markDirty(this);
}

void Lightweight::repaintChanges()
{
    dirty_ = false;
    // A hidden control counts as empty, so hiding repaints only where it was.
    const QRect now = visible_ ? pixelRect() : QRect();
    if (now == painted_)
        return;
    // A short move repaints one rectangle over both places.
    const QRect both = painted_ | now;
    const auto area = [](const QRect &r) { return static_cast<long long>(r.width()) * r.height(); };
    // One rectangle when it is at most twice the two areas: 10x10 boxes at x 0 and 5 merge into
    // 150 pixels, under 400; at x 0 and 100, 1100 pixels exceed 400, so each is updated alone.
    if (!painted_.isEmpty() && !now.isEmpty() && area(both) <= 2 * (area(painted_) + area(now))) {
        area_.update(both);
    } else {
        if (!painted_.isEmpty())
            area_.update(painted_);
        if (!now.isEmpty())
            area_.update(now);
    }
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
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed();
}

QRect BoxControl::pixelRect() const
{
    return area_.toPixels(left_, top_, width_, height_);
}

void Image::setPicture(const Picture &picture)
{
    // Letting go of the old stretched version first lets the old picture drop it once nothing else
    // shows it.
    shown_ = Picture::Version();
    picture_ = picture;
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
        // A new box size or screen ratio makes a new version; an unchanged one is reused.
        if (!shown_.isAt(r.size(), ratio))
            shown_ = picture_.stretched(r.size(), ratio);
        painter.drawPixmap(r.topLeft(), shown_.pixmap());
    } else {
        painter.save();
        // The unstretched picture is drawn at its natural size, cut off at the box's edges.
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
    const bool wasEmpty = caption_.isEmpty();
    caption_ = caption;
    area_.update(pixelRect());
    // The labelled widget's accessible name follows the caption, in its one-line form.
    if (labelled_)
        labelled_->setAccessibleName(ScreenReaderNotices::oneLine(caption_));
    ScreenReaderNotices::captionChanged(area_.screenReader(), *this, wasEmpty);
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
    // An invalid back colour paints no background, so what lies below shows through.
    if (back_.isValid())
        painter.fillRect(r, back_);
    QRect text = r;
    if (border_) {
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        // Inside a border the text keeps 2 pixels from the sides and 1 from top and bottom.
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
    // Normalised so that either end may come first, then grown by a pixel on each side to take in
    // the pen's width.
    return QRect(a, b).normalized().adjusted(-1, -1, 1, 1);
}

void Line::paint(QPainter &painter) const
{
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(area_.toPixels(x1_, y1_), area_.toPixels(x2_, y2_));
}
