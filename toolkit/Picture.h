#pragma once

#include <QCursor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>

// A picture loaded from a file. Copies share one picture: assigning a
// picture to a control never copies or decodes it again. Scaled versions
// are made once per size and kept.
class Picture
{
public:
    Picture() = default;
    explicit Picture(QImage image);

    bool isNull() const { return !data_; }
    QImage image() const;
    // The picture at its natural size, and stretched to a size in pixels.
    QPixmap natural() const;
    QPixmap scaled(QSize pixels) const;
    // A mouse pointer showing the picture, hot spot at its centre.
    QCursor cursor() const;
    bool sameAs(const Picture &other) const { return data_ == other.data_; }

private:
    struct Data {
        QImage image;
        QPixmap natural;
        QHash<QPair<int, int>, QPixmap> scaled;
    };
    std::shared_ptr<Data> data_;
};

// LoadPicture: a JPEG or an icon file. A missing file or one that is not a
// picture is a run-time error naming the file.
Picture LoadPicture(const QString &path);
