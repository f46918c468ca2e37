#pragma once

#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

// A picture loaded from a file. Copies share one picture: assigning a
// picture to a control never copies or decodes it again. A stretched
// version lives as long as something shows it (see Version), and a few
// more, the sizes drawn last, are kept besides; dragging a preview through
// many sizes does not pile them up. On a scaled screen (1.5x, 2x) a picture may
// carry a sharp version of twice its size (see LoadPicture), which its
// natural-size drawing and its mouse pointer then use.
//
// A picture from a file keeps the file's bytes rather than its pixels when
// they are the smaller (a JPEG is a tenth of its pixels, or less): it is
// decoded again when it is drawn at a size not made yet.
struct PictureData;

class Picture
{
public:
    Picture() = default;
    explicit Picture(QImage image, QImage doubleSize = QImage());

    bool isNull() const { return !data_; }
    // The picture's pixels (decoded anew when only the file's bytes are kept).
    QImage image() const;
    QSize size() const;
    bool hasAlphaChannel() const;
    // The picture at its natural size, and stretched to a size in pixels
    // on a screen of the given pixel ratio (2: two screen pixels a pixel).
    // Both are kept with the picture: the reference holds until the
    // picture is next drawn at another size.
    const QPixmap &natural() const;
    const QPixmap &scaled(QSize pixels, qreal ratio = 1) const;

    // A stretched version that its holder shows: it stays made while held,
    // and once no holder shows it any more it is let go of.
    class Version
    {
    public:
        Version() = default;
        ~Version();
        Version(Version &&other) noexcept;
        Version &operator=(Version &&other) noexcept;
        Version(const Version &) = delete;
        Version &operator=(const Version &) = delete;
        const QPixmap &pixmap() const;
        // Whether it is the version at that size.
        bool isAt(QSize pixels, qreal ratio) const;

    private:
        friend class Picture;
        void release();
        std::shared_ptr<PictureData> data_;
        QSize device_;
    };
    // The version at a size in pixels, to hold while it is shown.
    Version stretched(QSize pixels, qreal ratio = 1) const;
    // A mouse pointer showing the picture on a screen of the given pixel
    // ratio: as many screen pixels as the picture covers there (48 for a
    // 32-pixel picture at 1.5), hot spot at its centre.
    QCursor cursor(qreal ratio = 1) const;
    bool sameAs(const Picture &other) const { return data_ == other.data_; }
    // How many stretched versions are kept at the moment.
    int scaledKept() const;
    // The bytes kept for the picture and its sharp version, besides the
    // versions made for drawing: pixels, or the file's bytes.
    qsizetype sourceBytes() const;

    static constexpr int ScaledKept = 4;

    // Pixels, or the bytes of a file holding them.
    class Source
    {
    public:
        Source() = default;
        explicit Source(QImage image);
        // The file's bytes are kept when they are fewer than the pixels.
        Source(QImage decoded, QByteArray file, QByteArray format);
        bool isNull() const { return size_.isEmpty(); }
        QImage image() const;
        QSize size() const { return size_; }
        bool hasAlphaChannel() const { return alpha_; }
        qsizetype bytes() const { return image_.isNull() ? file_.size() : image_.sizeInBytes(); }

    private:
        QImage image_;
        QByteArray file_;
        QByteArray format_;
        QSize size_;
        bool alpha_ = false;
    };
    Picture(Source normal, Source sharp);

private:
    std::shared_ptr<PictureData> data_;
};

// What the copies of one picture share.
struct PictureData {
    struct Stretched {
        QSize device;
        QPixmap pixmap;
        int holders = 0; // the versions that show it
    };
    Picture::Source normal;
    Picture::Source sharp; // null: none
    QPixmap natural;
    std::vector<Stretched> scaled; // the last drawn first

    // The stretched version at a size in device pixels, made if missing.
    Stretched &stretched(QSize device, qreal ratio);
};

// LoadPicture: a JPEG or an icon file. A run-time error naming the file
// when it is missing (file not found), cannot be reached or read, or is no
// regular file (path/file access), or holds no picture (invalid picture).
// On a screen of a scale above 1 (the primary screen's, unless given), the
// picture's sharp companion beside it ("Splash@2x.jpg") becomes its sharp
// version, when it is that very file's companion (see PictureCompanion) and
// twice its size; any other picture is drawn scaled.
Picture LoadPicture(const QString &path);
Picture LoadPicture(const QString &path, qreal screenScale);
