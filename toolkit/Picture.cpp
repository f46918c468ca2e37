#include "toolkit/Picture.h"

#include "toolkit/RuntimeError.h"

#include <QFileInfo>
#include <QImageReader>

Picture::Picture(QImage image) : data_(std::make_shared<Data>())
{
    data_->image = std::move(image);
}

QImage Picture::image() const
{
    return data_ ? data_->image : QImage();
}

QPixmap Picture::natural() const
{
    if (!data_)
        return QPixmap();
    if (data_->natural.isNull())
        data_->natural = QPixmap::fromImage(data_->image);
    return data_->natural;
}

QPixmap Picture::scaled(QSize pixels) const
{
    if (!data_ || pixels.width() <= 0 || pixels.height() <= 0)
        return QPixmap();
    const QPair<int, int> key(pixels.width(), pixels.height());
    auto found = data_->scaled.constFind(key);
    if (found != data_->scaled.constEnd())
        return *found;
    QPixmap result = QPixmap::fromImage(data_->image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    data_->scaled.insert(key, result);
    return result;
}

QCursor Picture::cursor() const
{
    // A negative hot spot puts it at the centre of the picture.
    return data_ ? QCursor(natural(), -1, -1) : QCursor();
}

Picture LoadPicture(const QString &path)
{
    if (!QFileInfo(path).isFile())
        Raise(Err::FileNotFound, path);
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        Raise(Err::InvalidPicture, path);
    return Picture(std::move(image));
}
