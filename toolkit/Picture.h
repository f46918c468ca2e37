#pragma once

#include <QCursor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>

// A picture loaded from a file. Copies share one picture: assigning a
// picture to a control never copies or decodes it again. Scaled versions
// are made once per size and kept. On a 2x screen a picture may carry a
// sharp version of twice its size (see LoadPicture), which its natural-size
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
    QPixmap natural() const;
    QPixmap scaled(QSize pixels, qreal ratio = 1) const;
    // A mouse pointer showing the picture, hot spot at its centre.
    QCursor cursor() const;
    bool sameAs(const Picture &other) const { return data_ == other.data_; }

private:
    struct Data {
        QImage image;
        QImage doubleSize; // null: none
        QPixmap natural;
        QHash<QPair<int, int>, QPixmap> scaled;
    };
    std::shared_ptr<Data> data_;
};

// LoadPicture: a JPEG or an icon file. A missing file or one that is not a
// picture is a run-time error naming the file. On a screen of scale 2 or
// more, a file of the same name with "@2x" before the extension beside it
// ("Splash@2x.jpg") is the picture's sharp version, when it is twice the
// size.
Picture LoadPicture(const QString &path);
