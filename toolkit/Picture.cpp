#include "toolkit/Picture.h"

#include "toolkit/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

Picture::Picture(QImage image, QImage doubleSize) : data_(std::make_shared<Data>())
{
    data_->image = std::move(image);
    data_->doubleSize = std::move(doubleSize);
}

QImage Picture::image() const
{
    return data_ ? data_->image : QImage();
}

namespace {
// The empty pixmap of an empty picture, made once there is an application
// (a pixmap cannot be made before).
const QPixmap &noPixmap()
{
    static const QPixmap none;
    return none;
}
} // namespace

const QPixmap &Picture::natural() const
{
    if (!data_)
        return noPixmap();
    if (data_->natural.isNull()) {
        if (data_->doubleSize.isNull()) {
            data_->natural = QPixmap::fromImage(data_->image);
        } else {
            data_->natural = QPixmap::fromImage(data_->doubleSize);
            data_->natural.setDevicePixelRatio(2);
        }
    }
    return data_->natural;
}

const QPixmap &Picture::scaled(QSize pixels, qreal ratio) const
{
    if (!data_ || pixels.width() <= 0 || pixels.height() <= 0)
        return noPixmap();
    // Made at the size of the screen pixels it covers, so that drawing it
    // is a plain copy, sharp on a 2x screen and cheap at any scale.
    const QSize device = (QSizeF(pixels) * ratio).toSize();
    auto &kept = data_->scaled;
    auto found = std::find_if(kept.begin(), kept.end(), [&](const auto &entry) { return entry.first == device; });
    if (found == kept.end()) {
        if (static_cast<int>(kept.size()) >= ScaledKept)
            kept.pop_back();
        const QImage &source = data_->doubleSize.isNull() ? data_->image : data_->doubleSize;
        QPixmap made = QPixmap::fromImage(source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        made.setDevicePixelRatio(ratio);
        kept.emplace_back(device, std::move(made));
        found = kept.end() - 1;
    }
    // The size just drawn goes to the front: the oldest is dropped first.
    std::rotate(kept.begin(), found, found + 1);
    return kept.front().second;
}

QCursor Picture::cursor() const
{
    if (!data_)
        return QCursor();
    // A negative hot spot puts it at the centre of the picture. A window
    // system shows a pointer in screen pixels: on a 2x screen the sharp
    // version is the pointer as it is, its centre the hot spot.
    if (!data_->doubleSize.isNull())
        return QCursor(QPixmap::fromImage(data_->doubleSize), -1, -1);
    return QCursor(natural(), -1, -1);
}

namespace {

bool doubleScaleScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->devicePixelRatio() >= 2;
}

// The sharp version beside a picture file, when there is one of twice the
// picture's size.
QImage doubleSizeBeside(const QString &path, QSize size)
{
    const QFileInfo file(path);
    const QString sharp = file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.") + file.suffix());
    if (!QFileInfo(sharp).isFile())
        return QImage();
    QImage image = QImageReader(sharp).read();
    if (image.size() != size * 2)
        return QImage();
    image.setDevicePixelRatio(1); // the reader takes "@2x" for a ratio; kept here as plain pixels
    return image;
}

} // namespace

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
    QImage sharp = doubleScaleScreen() ? doubleSizeBeside(path, image.size()) : QImage();
    return Picture(std::move(image), std::move(sharp));
}
