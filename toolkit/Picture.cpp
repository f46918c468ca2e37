#include "toolkit/Picture.h"

#include "toolkit/PictureCompanion.h"
#include "toolkit/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The empty pixmap of an empty picture, made once there is an application
// (a pixmap cannot be made before).
const QPixmap &noPixmap()
{
    static const QPixmap none;
    return none;
}

QImage decode(const QByteArray &file, const QByteArray &format)
{
    QImage image = QImage::fromData(file, format.constData());
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

Picture::Source::Source(QImage image) : image_(std::move(image)), size_(image_.size()), alpha_(image_.hasAlphaChannel())
{
}

Picture::Source::Source(QImage decoded, QByteArray file, QByteArray format)
    : size_(decoded.size()), alpha_(decoded.hasAlphaChannel())
{
    if (!file.isEmpty() && file.size() < decoded.sizeInBytes()) {
        file_ = std::move(file);
        format_ = std::move(format);
    } else {
        image_ = std::move(decoded);
    }
}

QImage Picture::Source::image() const
{
    return image_.isNull() && !file_.isEmpty() ? decode(file_, format_) : image_;
}

Picture::Picture(QImage image, QImage doubleSize) : Picture(Source(std::move(image)), Source(std::move(doubleSize))) {}

Picture::Picture(Source normal, Source sharp) : data_(std::make_shared<PictureData>())
{
    data_->normal = std::move(normal);
    data_->sharp = std::move(sharp);
}

QImage Picture::image() const
{
    return data_ ? data_->normal.image() : QImage();
}

QSize Picture::size() const
{
    return data_ ? data_->normal.size() : QSize();
}

bool Picture::hasAlphaChannel() const
{
    return data_ && data_->normal.hasAlphaChannel();
}

qsizetype Picture::sourceBytes() const
{
    return data_ ? data_->normal.bytes() + data_->sharp.bytes() : 0;
}

const QPixmap &Picture::natural() const
{
    if (!data_)
        return noPixmap();
    if (data_->natural.isNull()) {
        if (data_->sharp.isNull()) {
            data_->natural = QPixmap::fromImage(data_->normal.image());
        } else {
            data_->natural = QPixmap::fromImage(data_->sharp.image());
            data_->natural.setDevicePixelRatio(2);
        }
    }
    return data_->natural;
}

// Made at the size of the screen pixels it covers, so that drawing it is a
// plain copy, sharp on a 2x screen and cheap at any scale.
PictureData::Stretched &PictureData::stretched(QSize device, qreal ratio)
{
    auto found = std::find_if(scaled.begin(), scaled.end(), [&](const Stretched &s) { return s.device == device; });
    if (found == scaled.end()) {
        // Room for the new one: the oldest that nothing shows goes.
        if (static_cast<int>(scaled.size()) >= Picture::ScaledKept) {
            const auto unheld =
                std::find_if(scaled.rbegin(), scaled.rend(), [](const Stretched &s) { return s.holders == 0; });
            if (unheld != scaled.rend())
                scaled.erase(std::next(unheld).base());
        }
        const QImage source = sharp.isNull() ? normal.image() : sharp.image();
        QPixmap made = QPixmap::fromImage(source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        made.setDevicePixelRatio(ratio);
        scaled.push_back(Stretched{device, std::move(made), 0});
        found = scaled.end() - 1;
    }
    // The size just drawn goes to the front: the oldest is dropped first.
    std::rotate(scaled.begin(), found, found + 1);
    return scaled.front();
}

namespace {

QSize devicePixels(QSize pixels, qreal ratio)
{
    return (QSizeF(pixels) * ratio).toSize();
}

} // namespace

const QPixmap &Picture::scaled(QSize pixels, qreal ratio) const
{
    if (!data_ || pixels.width() <= 0 || pixels.height() <= 0)
        return noPixmap();
    return data_->stretched(devicePixels(pixels, ratio), ratio).pixmap;
}

Picture::Version Picture::stretched(QSize pixels, qreal ratio) const
{
    Version version;
    if (!data_ || pixels.width() <= 0 || pixels.height() <= 0)
        return version;
    version.device_ = devicePixels(pixels, ratio);
    ++data_->stretched(version.device_, ratio).holders;
    version.data_ = data_;
    return version;
}

int Picture::scaledKept() const
{
    return data_ ? static_cast<int>(data_->scaled.size()) : 0;
}

Picture::Version::~Version()
{
    release();
}

Picture::Version::Version(Version &&other) noexcept : data_(std::move(other.data_)), device_(other.device_)
{
    other.data_.reset();
}

Picture::Version &Picture::Version::operator=(Version &&other) noexcept
{
    if (this != &other) {
        release();
        data_ = std::move(other.data_);
        device_ = other.device_;
        other.data_.reset();
    }
    return *this;
}

bool Picture::Version::isAt(QSize pixels, qreal ratio) const
{
    return data_ && device_ == devicePixels(pixels, ratio);
}

const QPixmap &Picture::Version::pixmap() const
{
    if (!data_)
        return noPixmap();
    for (const PictureData::Stretched &s : data_->scaled) {
        if (s.device == device_)
            return s.pixmap;
    }
    return noPixmap(); // not reached: a held version is never dropped
}

// A version that nothing shows any more is let go of at once.
void Picture::Version::release()
{
    if (!data_)
        return;
    auto &kept = data_->scaled;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto &s) { return s.device == device_; });
    if (found != kept.end() && --found->holders == 0)
        kept.erase(found);
    data_.reset();
}

QCursor Picture::cursor(qreal ratio) const
{
    if (!data_)
        return QCursor();
    // A window system shows a pointer in screen pixels, as they are: the
    // pointer is made at the picture's size times the screen's scale, from
    // the sharp version where there is one (on a 2x screen that one as it
    // is). A negative hot spot puts it at the centre.
    const QSize device = (QSizeF(size()) * ratio).toSize();
    const Source &source = data_->sharp.isNull() ? data_->normal : data_->sharp;
    if (source.size() == device)
        return QCursor(QPixmap::fromImage(source.image()), -1, -1);
    return QCursor(QPixmap::fromImage(source.image().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                   -1, -1);
}

namespace {

// A picture file up to this size is read whole, so that its bytes can be
// kept; a larger one is decoded straight from the disk.
constexpr qint64 ReadWholeAtMost = 16 * 1024 * 1024;

// The scale of the primary screen: 1.5 and 2 draw a picture larger than its
// pixels, and better from a sharp version.
qreal primaryScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1;
}

// The picture in an open regular file of the given size; null when the file
// holds none.
Picture::Source readSource(QFile &file, qint64 size, const QByteArray &format)
{
    if (size > ReadWholeAtMost) {
        QImageReader reader(&file, format);
        return Picture::Source(reader.read());
    }
    QByteArray bytes = file.read(size);
    QImage decoded = decode(bytes, format);
    if (decoded.isNull())
        return Picture::Source();
    return Picture::Source(std::move(decoded), std::move(bytes), format);
}

// The sharp companion of an open picture file: the file beside it that
// carries the mark of this picture's bytes, at twice its size. Null when
// there is none, or the one there belongs to other bytes (the player put a
// picture of their own in the named file's place).
Picture::Source companionOf(QFile &picture, QSize size, const QByteArray &format)
{
    const QString path = PictureCompanion::pathFor(picture.fileName());
    QFile companion(path);
    if (!QFileInfo(path).isFile() || companion.size() > ReadWholeAtMost || !companion.open(QIODevice::ReadOnly))
        return Picture::Source();
    QByteArray bytes = companion.readAll();
    const QByteArray mark = PictureCompanion::markIn(bytes, format);
    if (mark.isEmpty() || !picture.seek(0) || PictureCompanion::markOf(picture) != mark)
        return Picture::Source();
    QImage decoded = decode(bytes, format);
    if (decoded.size() != size * 2)
        return Picture::Source();
    return Picture::Source(std::move(decoded), std::move(bytes), format);
}

} // namespace

Picture LoadPicture(const QString &path)
{
    return LoadPicture(path, primaryScale());
}

Picture LoadPicture(const QString &path, qreal screenScale)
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
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    Picture::Source picture = readSource(file, info.st_size, format);
    if (picture.isNull())
        Raise(Err::InvalidPicture, path);
    Picture::Source sharp = screenScale > 1 ? companionOf(file, picture.size(), format) : Picture::Source();
    return Picture(std::move(picture), std::move(sharp));
}
