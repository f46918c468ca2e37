#pragma once

#include <QColor>
#include <QFont>

// The look the controls share: their font, and the desktop's colours.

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
