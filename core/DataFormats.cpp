#include "core/DataFormats.h"

#include "toolkit/RuntimeError.h"

#include <QDir>
#include <QFileDevice>

namespace DataFiles {

namespace {

constexpr int SizeValues = ObjectKinds::Count; // a line for each kind
constexpr int ReadChunk = 4096;
constexpr int ShortNumber = 6; // "-32768"

QString where(const QString &path, qint64 line)
{
    return LineDetail(path, line);
}

QString where(const QString &path)
{
    return FileDetail(path);
}

// A file's lines one at a time: a line ends at a line feed, a carriage
// return before it dropped; the last line needs no end. Only the line at
// hand is held, so a file's size does not matter, only its longest line's.
class Lines
{
public:
    Lines(QIODevice &file, const QString &path) : file_(file), path_(path) {}

    // The next line into `line`; false at the end of the file.
    bool next(QByteArray &line) { return read(&line); }
    // Passes over the next line, however long, without keeping it.
    bool skip() { return read(nullptr); }
    // The number of the line last read or passed over, from 1.
    qint64 number() const { return number_; }

private:
    bool read(QByteArray *line)
    {
        if (line)
            line->resize(0);
        if (file_.atEnd())
            return false;
        char chunk[ReadChunk];
        qint64 got = 0;
        bool any = false;
        while ((got = file_.readLine(chunk, sizeof chunk)) > 0) {
            any = true;
            const bool ended = chunk[got - 1] == '\n';
            if (line)
                line->append(chunk, ended ? got - 1 : got);
            if (ended)
                break;
        }
        const auto *device = qobject_cast<const QFileDevice *>(&file_);
        if (device && device->error() != QFileDevice::NoError)
            Raise(Err::PathFileAccess, where(path_));
        if (!any)
            return false;
        if (line && line->endsWith('\r'))
            line->chop(1);
        ++number_;
        return true;
    }

    QIODevice &file_;
    const QString &path_;
    qint64 number_ = 0;
};

// "3", "250", "-2": the usual contents of a line, read without the general
// number parser (a file of millions of such lines stays quick to read).
std::optional<int> shortWholeNumber(const QByteArray &text)
{
    const bool negative = text.startsWith('-');
    const qsizetype digits = text.size() - (negative ? 1 : 0);
    if (digits < 1 || text.size() > ShortNumber)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// A whole field or line as a 16-bit number.
Integer wholeNumber(const QByteArray &text, const QString &path, qint64 line)
{
    std::optional<double> number;
    if (const std::optional<int> simple = shortWholeNumber(text))
        number = *simple;
    else
        number = Num::ParseNumber(QString::fromLatin1(text));
    if (!number)
        throw RuntimeError(Err::TypeMismatch, where(path, line));
    try {
        return Num::CInt(*number);
    } catch (const RuntimeError &error) {
        throw RuntimeError(error.number(), where(path, line));
    }
}

} // namespace

// All values go in with one arg(), so that a "%1" in the folder's own name
// stays as it is.
QString LineDetail(const QString &path, qint64 line)
{
    return QStringLiteral("File: %1, line %2").arg(QDir::toNativeSeparators(path), QString::number(line));
}

QString FileDetail(const QString &path)
{
    return QStringLiteral("File: %1").arg(QDir::toNativeSeparators(path));
}

std::vector<Integer> parseSizeFile(QIODevice &file, const QString &path)
{
    std::vector<Integer> values;
    Lines lines(file, path);
    if (!lines.skip())
        return values;
    QByteArray line;
    while (values.size() < SizeValues && lines.next(line)) {
        try {
            values.push_back(Num::CInt(Num::Val(QString::fromLatin1(line))));
        } catch (const RuntimeError &error) {
            throw RuntimeError(error.number(), where(path, lines.number()));
        }
    }
    return values;
}

std::optional<Integer> parseNumberFile(QIODevice &file, const QString &path)
{
    std::optional<Integer> value;
    Lines lines(file, path);
    QByteArray line;
    while (lines.next(line))
        value = wholeNumber(line, path, lines.number());
    return value;
}

std::optional<Integer> parseNumberFields(QIODevice &file, const QString &path)
{
    std::optional<Integer> value;
    Lines lines(file, path);
    QByteArray line;
    while (lines.next(line)) {
        qsizetype start = 0;
        for (;;) {
            const qsizetype comma = line.indexOf(',', start);
            const QByteArray field = line.mid(start, (comma < 0 ? line.size() : comma) - start);
            if (!field.trimmed().isEmpty())
                value = wholeNumber(field, path, lines.number());
            if (comma < 0)
                break;
            start = comma + 1;
        }
    }
    return value;
}

QByteArray numberFileBytes(int value)
{
    return QByteArray::number(value) + "\r\n";
}

QByteArray sizeFileBytes(const std::array<int, SizeValues> &values)
{
    QByteArray text = "Line1\r\n";
    for (int value : values)
        text += QByteArray::number(value) + "\r\n";
    return '"' + text + "\"\r\n";
}

} // namespace DataFiles
