/*
 * Builds a SHA-256 mark of a picture's bytes and writes it into, or finds it in, a companion JPEG
 * or icon file without making that file an invalid picture. markOf makes the mark, which is the
 * prefix plus 64 hex digits. withMark checks the mark's shape and then picks a format. For JPEG it
 * inserts a comment segment after the leading application segments; for an icon it appends the
 * mark. markIn finds the mark again, either by walking the JPEG header through segmentAt or by
 * reading the icon's last bytes. An empty QByteArray means "no mark" or "cannot" throughout.
 */
#include "toolkit/PictureCompanion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace PictureCompanion {

namespace {

constexpr char MarkPrefix[] = "zumbel companion of sha256:";
// sizeof counts the terminating NUL, hence the minus one. A SHA-256 checksum is 32 bytes, which is
// 64 hex digits. With this 27-character prefix, MarkSize is 91.
constexpr qsizetype MarkSize = sizeof MarkPrefix - 1 + 64; // the prefix and the checksum in hex

// JPEG markers: start of image, comment, start of scan, end of image, and
// the application segments.
constexpr unsigned char Marker = 0xFF;
constexpr unsigned char StartOfImage = 0xD8;
constexpr unsigned char Comment = 0xFE;
constexpr unsigned char StartOfScan = 0xDA;
constexpr unsigned char EndOfImage = 0xD9;
constexpr unsigned char FirstApplication = 0xE0;
constexpr unsigned char LastApplication = 0xEF;
// The 16-bit length field counts its own two bytes, so a segment's data is at most 65533 bytes.
constexpr qsizetype LongestSegment = 0xFFFF;

bool isJpeg(const QByteArray &format)
{
    const QByteArray lower = format.toLower();
    return lower == "jpg" || lower == "jpeg";
}

bool isIcon(const QByteArray &format)
{
    return format.toLower() == "ico";
}

unsigned char byteAt(const QByteArray &bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes.at(at));
}

// A segment of a JPEG file's header: its marker, and where its data and
// the next segment start.
struct Segment {
    unsigned char marker = 0;
    qsizetype data = 0;
    qsizetype next = 0;
};

// The segment at an offset; none (marker 0) when the bytes there are no
// whole segment with a length.
Segment segmentAt(const QByteArray &bytes, qsizetype at)
{
    // A segment needs four bytes here: the marker pair and a two-byte length.
    if (at + 4 > bytes.size() || byteAt(bytes, at) != Marker)
        return Segment{};
    const unsigned char marker = byteAt(bytes, at + 1);
    // The length is big-endian and includes its own two bytes. For example, FF FE 00 5D at offset
    // at gives length 93. The data then starts at at+4 and the next segment at at+95, which is 91
    // bytes of data.
    const qsizetype length = byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3);
    // Start of scan and end of image end the header walk. Entropy-coded data follows a scan with
    // no length to step by. A length below 2, or one running past the end, also stops the walk.
    if (marker == StartOfScan || marker == EndOfImage || length < 2 || at + 2 + length > bytes.size())
        return Segment{};
    return Segment{marker, at + 4, at + 2 + length};
}

bool startsJpeg(const QByteArray &bytes)
{
    return bytes.size() >= 2 && byteAt(bytes, 0) == Marker && byteAt(bytes, 1) == StartOfImage;
}

QByteArray jpegMark(const QByteArray &bytes)
{
    if (!startsJpeg(bytes))
        return QByteArray();
    // The walk starts after the two-byte start of image and ends at the first offset that is no
    // whole segment.
    for (Segment s = segmentAt(bytes, 2); s.marker != 0; s = segmentAt(bytes, s.next)) {
        const QByteArray data = bytes.mid(s.data, s.next - s.data);
        // Other comments, or a comment of the wrong size, are passed over, and the walk goes on.
        if (s.marker == Comment && data.size() == MarkSize && data.startsWith(MarkPrefix))
            return data;
    }
    return QByteArray();
}

QByteArray jpegWithMark(const QByteArray &bytes, const QByteArray &mark)
{
    // The mark plus its two length bytes must fit the 16-bit length field.
    if (!startsJpeg(bytes) || mark.size() + 2 > LongestSegment)
        return QByteArray();
    qsizetype at = 2;
    // This skips every consecutive application segment so that the comment lands after them. The
    // walk stops at the first other marker or unreadable segment, and the comment is inserted
    // there.
    for (Segment s = segmentAt(bytes, at); s.marker >= FirstApplication && s.marker <= LastApplication;
         s = segmentAt(bytes, at))
        at = s.next;
    // For a 91-byte mark, the length is 93: high byte 0x00, low byte 0x5D.
    const auto length = static_cast<quint16>(mark.size() + 2);
    QByteArray comment;
    comment.append(static_cast<char>(Marker)).append(static_cast<char>(Comment));
    comment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
    comment.append(mark);
    // The input is copied first, so the caller's bytes stay unchanged.
    return QByteArray(bytes).insert(at, comment);
}

// An icon file starts with a reserved 0 and its type, 1 for icons and 2
// for cursors, both 16-bit little-endian.
bool startsIcon(const QByteArray &bytes)
{
    // This requires the six-byte header but checks only its first four bytes.
    return bytes.size() >= 6 && byteAt(bytes, 0) == 0 && byteAt(bytes, 1) == 0 &&
           (byteAt(bytes, 2) == 1 || byteAt(bytes, 2) == 2) && byteAt(bytes, 3) == 0;
}

QByteArray iconMark(const QByteArray &bytes)
{
    if (!startsIcon(bytes) || bytes.size() < 6 + MarkSize)
        return QByteArray();
    // The mark is taken from the file's last bytes, where withMark appends it.
    const QByteArray tail = bytes.right(MarkSize);
    return tail.startsWith(MarkPrefix) ? tail : QByteArray();
}

} // namespace

QString pathFor(const QString &picturePath)
{
    const QFileInfo file(picturePath);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.") + file.suffix());
}

QByteArray markOf(const QByteArray &pictureBytes)
{
    // toHex gives lowercase digits. markIn results are compared as exact bytes against this.
    return MarkPrefix + QCryptographicHash::hash(pictureBytes, QCryptographicHash::Sha256).toHex();
}

QByteArray markOf(QIODevice &picture)
{
    QCryptographicHash checksum(QCryptographicHash::Sha256);
    // This reads the device from its current position to its end. It fails when the device cannot
    // be read.
    if (!checksum.addData(&picture))
        return QByteArray();
    return MarkPrefix + checksum.result().toHex();
}

QByteArray withMark(const QByteArray &companionBytes, const QByteArray &format, const QByteArray &mark)
{
    // Because the shape is checked here, a mark that passes always fits a JPEG segment.
    if (mark.size() != MarkSize || !mark.startsWith(MarkPrefix))
        return QByteArray();
    if (isJpeg(format))
        return jpegWithMark(companionBytes, mark);
    // An icon's header is checked here; a JPEG's is checked inside jpegWithMark.
    if (isIcon(format) && startsIcon(companionBytes))
        return companionBytes + mark;
    return QByteArray();
}

QByteArray markIn(const QByteArray &companionBytes, const QByteArray &format)
{
    if (isJpeg(format))
        return jpegMark(companionBytes);
    if (isIcon(format))
        return iconMark(companionBytes);
    return QByteArray();
}

} // namespace PictureCompanion
