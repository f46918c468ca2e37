#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

// A picture loaded from a file. Copies share one picture: assigning a
// picture to a control never copies or decodes it again. A few stretched
// versions are kept, the sizes drawn last; dragging a preview through many
// sizes does not pile them up.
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
    // How many stretched versions are kept at the moment.
    int scaledKept() const { return data_ ? static_cast<int>(data_->scaled.size()) : 0; }

    static constexpr int ScaledKept = 4;

private:
    struct Data {
        QImage image;
        QPixmap natural;
        std::vector<std::pair<QSize, QPixmap>> scaled; // the last drawn first
    };
    std::shared_ptr<Data> data_;
};

// LoadPicture: a JPEG or an icon file. A run-time error naming the file
// when it is missing (file not found), cannot be reached or read, or is no
// regular file (path/file access), or holds no picture (invalid picture).
Picture LoadPicture(const QString &path);
