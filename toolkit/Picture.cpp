#include "toolkit/Picture.h"

#include "toolkit/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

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
    auto &kept = data_->scaled;
    auto found = std::find_if(kept.begin(), kept.end(), [&](const auto &entry) { return entry.first == pixels; });
    if (found == kept.end()) {
        if (static_cast<int>(kept.size()) >= ScaledKept)
            kept.pop_back();
        kept.emplace_back(
            pixels, QPixmap::fromImage(data_->image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        found = kept.end() - 1;
    }
    // The size just drawn goes to the front: the oldest is dropped first.
    std::rotate(kept.begin(), found, found + 1);
    return kept.front().second;
}

QCursor Picture::cursor() const
{
    // A negative hot spot puts it at the centre of the picture.
    return data_ ? QCursor(natural(), -1, -1) : QCursor();
}

Picture LoadPicture(const QString &path)
{
    // Told apart by what the system says: nothing there, or something there
    // that cannot be reached (a folder on the way that may not be searched),
    // is no regular file (reading a pipe would wait for ever), or may not be
    // read.
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        Raise(errno == EACCES ? Err::PathFileAccess : Err::FileNotFound, path);
    QFile file(path);
    if (!S_ISREG(info.st_mode) || !file.open(QIODevice::ReadOnly))
        Raise(Err::PathFileAccess, path);
    QImageReader reader(&file, QFileInfo(path).suffix().toLatin1());
    QImage image = reader.read();
    if (image.isNull())
        Raise(Err::InvalidPicture, path);
    return Picture(std::move(image));
}
