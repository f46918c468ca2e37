#include "core/DataFiles.h"

#include "core/DataFolder.h"
#include "core/mdlMain.h"
#include "toolkit/FileSave.h"
#include "toolkit/FolderLock.h"
#include "toolkit/PosixFiles.h"
#include "toolkit/RuntimeError.h"
#include "toolkit/SaveFile.h"
#include "toolkit/SaveJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace DataFiles {

namespace {

constexpr int SizeValues = ObjectKinds::Count; // a line for each kind
constexpr int ReadChunk = 4096;
constexpr int ShortNumber = 6; // "-32768"

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// All values go in with one arg(), so that a "%1" in the folder's own name
// stays as it is.
QString where(const QString &path, qint64 line)
{
    return QStringLiteral("File: %1, line %2").arg(native(path), QString::number(line));
}

QString where(const QString &path)
{
    return QStringLiteral("File: %1").arg(native(path));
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

// Missing folder, missing file or no access, as the toolkit names them;
// a full disk and too many open files by the cause in `error`.
[[noreturn]] void raiseOpenError(const QString &path, bool forWriting, int error)
{
    if (error != 0 && FileErrorNumber(error) != Err::PathFileAccess)
        RaiseFileError(error, where(path));
    if (!QFileInfo(path).absoluteDir().exists())
        Raise(Err::PathNotFound, where(path));
    if (!forWriting && !QFileInfo::exists(path))
        Raise(Err::FileNotFound, where(path));
    Raise(Err::PathFileAccess, where(path));
}

// A folder, a pipe or a device where a data file belongs is an access
// error, found before anything opens it (opening a pipe would wait for a
// writer for ever).
void refuseSpecialFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        Raise(Err::PathFileAccess, where(path));
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Read while no other copy of the program saves the files.
template <class Parse> auto readFile(const QString &path, Parse parse)
{
    const FolderLock lock(folderOf(path), where(path));
    refuseSpecialFile(path);
    const bool isFile = QFileInfo(path).isFile();
    const int handle = isFile ? ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC) : -1;
    const int error = errno;
    if (handle < 0)
        raiseOpenError(path, false, isFile ? error : 0);
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        raiseOpenError(path, false, 0);
    }
    return parse(file, path);
}

QStringList dataFiles()
{
    using namespace mdlMain;
    return {WidthsFile, HeightsFile, LivesFile, LowScoreFile};
}

} // namespace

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

HeldFiles::HeldFiles()
{
    for (const QString &path : dataFiles()) {
        if (!path.isEmpty() && !FolderLock::held(folderOf(path)))
            locks_.push_back(std::make_unique<FolderLock>(folderOf(path), where(path)));
    }
}

HeldFiles::~HeldFiles() = default;

void NameDataFiles(const QString &files)
{
    using namespace mdlMain;
    WidthsFile = files + QStringLiteral("/ImageWidths");
    HeightsFile = files + QStringLiteral("/ImageHeights");
    LivesFile = files + QStringLiteral("/Lives");
    LowScoreFile = files + QStringLiteral("/LowScore");
}

void RemoveLeftoverSaves()
{
    const HeldFiles held;
    QStringList folders;
    for (const QString &path : dataFiles()) {
        if (!path.isEmpty() && !folders.contains(folderOf(path)))
            folders << folderOf(path);
    }
    for (const QString &folder : folders)
        SaveJournal::recover(DataFolder::JournalFile(folder), dataFiles());
    for (const QString &path : dataFiles()) {
        if (!path.isEmpty())
            SaveFile::removeLeftovers(path);
    }
}

void CreateDataFiles()
{
    const HeldFiles held;
    for (const QString &path : dataFiles()) {
        refuseSpecialFile(path);
        const int handle = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        const int error = errno;
        if (handle >= 0) {
            ::close(handle);
            continue;
        }
        raiseOpenError(path, true, error);
    }
}

void ReadSizeFile(const QString &path, SizeField field)
{
    const std::vector<Integer> values = readFile(path, parseSizeFile);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        ObjectSize &size = mdlMain::ObjectSizes(i);
        (field == SizeField::Width ? size.Width : size.Height) = values[static_cast<std::size_t>(i)];
    }
}

void ReadNumberFile(const QString &path, Integer &target)
{
    if (const std::optional<Integer> value = readFile(path, parseNumberFile))
        target = *value;
}

void ReadNumberFields(const QString &path, Integer &target)
{
    if (const std::optional<Integer> value = readFile(path, parseNumberFields))
        target = *value;
}

void WriteNumberFile(const QString &path, Integer value)
{
    SaveFiles({{path, numberFileBytes(value), where(path), QString()}}, DataFolder::JournalFile(folderOf(path)));
}

void WriteSizeFiles()
{
    using namespace mdlMain;
    std::array<int, SizeValues> widths{};
    std::array<int, SizeValues> heights{};
    for (int i = 0; i < SizeValues; ++i) {
        widths[static_cast<std::size_t>(i)] = ObjectSizes(i).Width;
        heights[static_cast<std::size_t>(i)] = ObjectSizes(i).Height;
    }
    WidthsText = QString::fromLatin1(sizeFileBytes(widths));
    HeightsText = QString::fromLatin1(sizeFileBytes(heights));
    SaveFiles({{WidthsFile, WidthsText.toLatin1(), where(WidthsFile), QStringLiteral("widths")},
               {HeightsFile, HeightsText.toLatin1(), where(HeightsFile), QStringLiteral("heights")}},
              DataFolder::JournalFile(folderOf(WidthsFile)));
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
