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
// sizes does not pile them up. On a 2x screen a picture may carry a sharp
// version of twice its size (see LoadPicture), which its natural-size
// drawing and its mouse pointer then use.
class Picture
{
public:
    Picture() = default;
    explicit Picture(QImage image, QImage doubleSize = QImage());

    bool isNull() const { return !data_; }
    QImage image() const;
    // The picture at its natural size, and stretched to a size in pixels
    // on a screen of the given pixel ratio (2: two screen pixels a pixel).
    // Both are kept with the picture: the reference holds until the
    // picture is next drawn at another size.
    const QPixmap &natural() const;
    const QPixmap &scaled(QSize pixels, qreal ratio = 1) const;
    // A mouse pointer showing the picture, hot spot at its centre.
    QCursor cursor() const;
    bool sameAs(const Picture &other) const { return data_ == other.data_; }
    // How many stretched versions are kept at the moment.
    int scaledKept() const { return data_ ? static_cast<int>(data_->scaled.size()) : 0; }

    static constexpr int ScaledKept = 4;

private:
    struct Data {
        QImage image;
        QImage doubleSize; // null: none
        QPixmap natural;
        std::vector<std::pair<QSize, QPixmap>> scaled; // the last drawn first
    };
    std::shared_ptr<Data> data_;
};

// LoadPicture: a JPEG or an icon file. A run-time error naming the file
// when it is missing (file not found), cannot be reached or read, or is no
// regular file (path/file access), or holds no picture (invalid picture).
// On a screen of scale 2 or more, a file of the same name with "@2x" before
// the extension beside it ("Splash@2x.jpg") is the picture's sharp version,
// when it is twice the size.
Picture LoadPicture(const QString &path);
