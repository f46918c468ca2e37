/*
 * Builds design-time controls: layoutPicture loads a picture by name from the built-in resources,
 * and the design helpers place a control, set its text or picture, and name images for assistive
 * technologies.
 */
#include "frontend/LayoutPictures.h"

#include <QImage>

Picture layoutPicture(const QString &name)
{
    QImage image(QStringLiteral(":/layout/") + name);
    // A missing resource gives a null image, returned as an empty Picture.
    if (image.isNull())
        return Picture();
    return Picture(std::move(image));
}

void designLabel(Label &label, float left, float top, float width, float height, FontSpec font, const QString &caption)
{
    label.Move(left, top, width, height);
    label.setFont(font);
    label.setCaption(caption);
}

void designImage(Image &image, float left, float top, float width, float height, const QString &pictureName,
                 const QString &name)
{
    image.Move(left, top, width, height);
    image.setStretch(true);
    image.setPicture(layoutPicture(pictureName));
    image.setAccessibleName(name);
}
