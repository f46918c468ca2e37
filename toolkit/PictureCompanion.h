#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// A picture file may have a sharp companion beside it, a file of twice its
// size with "@2x" before the extension ("Splash@2x.jpg" beside
// "Splash.jpg"), for screens of a scale above 1. A companion belongs to the
// very bytes of one picture file: it carries a mark with their checksum.
// When the player puts a picture of their own in that file's place, the
// mark no longer matches and the companion is left alone.
//
// Where the mark is kept, so that the file stays an ordinary picture:
// - JPEG: a comment segment among the header segments, after the
//   application segments (JFIF's comes first);
// - icon: after the icon's data, which the icon's directory points into;
//   a reader never gets to the bytes after it.
namespace PictureCompanion {

// The companion's file name beside a picture file.
QString pathFor(const QString &picturePath);

// The mark of a picture file's bytes, given whole or read from a device
// to its end (empty when it cannot be read).
QByteArray markOf(const QByteArray &pictureBytes);
QByteArray markOf(QIODevice &picture);

// A companion file's bytes with the mark added; empty when the format
// ("jpg", "jpeg" or "ico") takes none or the bytes are no such file.
QByteArray withMark(const QByteArray &companionBytes, const QByteArray &format, const QByteArray &mark);

// The mark that a companion file's bytes carry; empty when none.
QByteArray markIn(const QByteArray &companionBytes, const QByteArray &format);

} // namespace PictureCompanion
