#include "core/DataFiles.h"

#include "core/mdlMain.h"
#include "toolkit/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace DataFiles {

namespace {

constexpr int SizeValues = 16;

QString where(const QString &path, int line)
{
    return QStringLiteral("File: %1, line %2").arg(QDir::toNativeSeparators(path)).arg(line);
}

QString where(const QString &path)
{
    return QStringLiteral("File: %1").arg(QDir::toNativeSeparators(path));
}

// The file's lines: each ends at a line feed, a carriage return before it
// dropped; the last line needs no end.
std::vector<QByteArray> splitLines(const QByteArray &bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// A whole field or line as a 16-bit number.
Integer wholeNumber(const QByteArray &text, const QString &path, int line)
{
    const std::optional<double> number = Num::ParseNumber(QString::fromLatin1(text));
    if (!number)
        throw RuntimeError(Err::TypeMismatch, where(path, line));
    try {
        return Num::CInt(*number);
    } catch (const RuntimeError &error) {
        throw RuntimeError(error.number(), where(path, line));
    }
}

// Missing folder, missing file or no access, as the toolkit names them.
[[noreturn]] void raiseOpenError(const QString &path, bool forWriting)
{
    if (!QFileInfo(path).absoluteDir().exists())
        Raise(Err::PathNotFound, where(path));
    if (!forWriting && !QFileInfo::exists(path))
        Raise(Err::FileNotFound, where(path));
    Raise(Err::PathFileAccess, where(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        raiseOpenError(path, false);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Raise(Err::PathFileAccess, where(path));
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        raiseOpenError(path, true);
    if (file.write(bytes) != bytes.size() || !file.commit())
        Raise(file.error() == QFileDevice::ResourceError ? Err::DiskFull : Err::PathFileAccess, where(path));
}

} // namespace

std::vector<Integer> parseSizeFile(const QByteArray &bytes, const QString &path)
{
    std::vector<Integer> values;
    const std::vector<QByteArray> lines = splitLines(bytes);
    for (std::size_t i = 1; i < lines.size() && values.size() < SizeValues; ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        try {
            values.push_back(Num::CInt(Num::Val(QString::fromLatin1(lines[i]))));
        } catch (const RuntimeError &error) {
            throw RuntimeError(error.number(), where(path, lineNumber));
        }
    }
    return values;
}

std::optional<Integer> parseNumberFile(const QByteArray &bytes, const QString &path)
{
    std::optional<Integer> value;
    const std::vector<QByteArray> lines = splitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i)
        value = wholeNumber(lines[i], path, static_cast<int>(i) + 1);
    return value;
}

std::optional<Integer> parseNumberFields(const QByteArray &bytes, const QString &path)
{
    std::optional<Integer> value;
    const std::vector<QByteArray> lines = splitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const QByteArray &field : lines[i].split(',')) {
            if (!field.trimmed().isEmpty())
                value = wholeNumber(field, path, static_cast<int>(i) + 1);
        }
    }
    return value;
}

QByteArray numberFileBytes(int value)
{
    return QByteArray::number(value) + "\r\n";
}

QByteArray sizeFileBytes(const std::array<int, 16> &values)
{
    QByteArray text = "Line1\r\n";
    for (int value : values)
        text += QByteArray::number(value) + "\r\n";
    return '"' + text + "\"\r\n";
}

void CreateDataFiles()
{
    using namespace mdlMain;
    for (const QString &path : {WidthsFile, HeightsFile, LivesFile, LowScoreFile}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            raiseOpenError(path, true);
    }
}

void ReadSizeFile(const QString &path, SizeField field)
{
    const std::vector<Integer> values = parseSizeFile(readFile(path), path);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        ObjectSize &size = mdlMain::ObjectSizes(i);
        (field == SizeField::Width ? size.Width : size.Height) = values[static_cast<std::size_t>(i)];
    }
}

void ReadNumberFile(const QString &path, Integer &target)
{
    if (const std::optional<Integer> value = parseNumberFile(readFile(path), path))
        target = *value;
}

void ReadNumberFields(const QString &path, Integer &target)
{
    if (const std::optional<Integer> value = parseNumberFields(readFile(path), path))
        target = *value;
}

void WriteNumberFile(const QString &path, Integer value)
{
    writeFile(path, numberFileBytes(value));
}

void WriteSizeFiles()
{
    std::array<int, 16> widths{};
    std::array<int, 16> heights{};
    for (int i = 0; i < SizeValues; ++i) {
        widths[static_cast<std::size_t>(i)] = mdlMain::ObjectSizes(i).Width;
        heights[static_cast<std::size_t>(i)] = mdlMain::ObjectSizes(i).Height;
    }
    mdlMain::WidthsText = QString::fromLatin1(sizeFileBytes(widths));
    mdlMain::HeightsText = QString::fromLatin1(sizeFileBytes(heights));
    writeFile(mdlMain::WidthsFile, mdlMain::WidthsText.toLatin1());
    writeFile(mdlMain::HeightsFile, mdlMain::HeightsText.toLatin1());
}

void ApplyFileDefaults()
{
    using namespace mdlMain;
    if (LivesSetting == 0) {
        WriteNumberFile(LivesFile, DefaultLives);
        LivesSetting = DefaultLives;
    }
    if (LowScore == 0) {
        WriteNumberFile(LowScoreFile, DefaultLowScore);
        LowScore = DefaultLowScore;
    }
}

} // namespace DataFiles
