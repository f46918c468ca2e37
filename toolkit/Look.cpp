#include "toolkit/Look.h"

#include <QApplication>
#include <QPalette>

QFont makeFont(FontSpec style)
{
    // The classic bitmap face is rarely there: a sans-serif of about its
    // width stands in, so that texts fit the boxes they were laid out for.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans Narrow"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    return font;
}

QColor systemColor(SystemColor color)
{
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
    return QColor();
}
