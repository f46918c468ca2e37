#pragma once

#include "toolkit/PaintedControls.h"
#include "toolkit/Picture.h"

#include <QString>

// The pictures that belong to the windows' layouts are built into the
// program under ":/layout/". A picture that is not there is an empty one:
// its image then shows nothing.
Picture layoutPicture(const QString &name);

// Design settings of a label: where it is, its font and its caption.
void designLabel(Label &label, float left, float top, float width, float height, FontSpec font,
                 const QString &caption = QString());
// Design settings of an image that stretches its layout picture, and the
// short name it is known by to assistive technologies.
void designImage(Image &image, float left, float top, float width, float height, const QString &pictureName,
                 const QString &name);
