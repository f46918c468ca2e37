/*
 * Carries out the data-file operations declared in DataFiles.h, on the four paths that
 * NameDataFiles stores in mdlMain. Each read takes the folder's lock through readFile, opens only
 * a regular file, and hands the open file to a DataFormats parser. Writes go through SaveFiles
 * with the folder's journal. HeldFiles keeps the lock across several steps, and LoadDataFiles uses
 * it to run the start's sequence with no other copy's save in between.
 */
#include "core/DataFiles.h"

#include "core/DataFolder.h"
#include "core/DataFormats.h"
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

// One value for each kind, the bomb included, so the arrays handed to sizeFileBytes match its
// parameter type.
constexpr int SizeValues = ObjectKinds::Count;

// Missing folder, missing file or no access, as the toolkit names them;
// a full disk and too many open files by the cause in `error`.
[[noreturn]] void raiseOpenError(const QString &path, bool forWriting, int error)
{
    // Causes are checked in order: an errno that is not an access error is reported as its own
    // error; then a missing folder; then, for reading only, a missing file; anything left is an
    // access error.
    if (error != 0 && FileErrorNumber(error) != Err::PathFileAccess)
        RaiseFileError(error, FileDetail(path));
    if (!QFileInfo(path).absoluteDir().exists())
        Raise(Err::PathNotFound, FileDetail(path));
    if (!forWriting && !QFileInfo::exists(path))
        Raise(Err::FileNotFound, FileDetail(path));
    Raise(Err::PathFileAccess, FileDetail(path));
}

// A folder, a pipe or a device where a data file belongs is an access
// error, found before anything opens it (opening a pipe would wait for a
// writer for ever).
void refuseSpecialFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        Raise(Err::PathFileAccess, FileDetail(path));
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Read while no other copy of the program saves the files.
template <class Parse> auto readFile(const QString &path, Parse parse)
{
    const FolderLock lock(folderOf(path), FileDetail(path));
    refuseSpecialFile(path);
    // A path that is not a regular file is never opened; handle stays -1, and a zero error makes
    // raiseOpenError judge by the path alone.
    const bool isFile = QFileInfo(path).isFile();
    const int handle = isFile ? ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC) : -1;
    // errno is saved at once, before later calls can overwrite it.
    const int error = errno;
    if (handle < 0)
        raiseOpenError(path, false, isFile ? error : 0);
    QFile file;
    // QFile takes over the descriptor only if open succeeds; on failure it is closed here so it
    // does not leak.
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        raiseOpenError(path, false, 0);
    }
    // The parser runs while the lock is still held; the lock is released when readFile returns.
    return parse(file, path);
}

QStringList dataFiles()
{
    using namespace mdlMain;
    return {WidthsFile, HeightsFile, LivesFile, LowScoreFile};
}

} // namespace

HeldFiles::HeldFiles()
{
    for (const QString &path : dataFiles()) {
        // Paths not yet named are skipped, as are folders whose lock FolderLock::held reports as
        // already held.
        if (!path.isEmpty() && !FolderLock::held(folderOf(path)))
            locks_.push_back(std::make_unique<FolderLock>(folderOf(path), FileDetail(path)));
    }
}

HeldFiles::~HeldFiles() = default;

void NameDataFiles(const QString &files)
{
    using namespace mdlMain;
    QString *const paths[] = {&WidthsFile, &HeightsFile, &LivesFile, &LowScoreFile};
    // paths and DataNames must list the four files in the same order, since index i pairs one with
    // the other.
    for (std::size_t i = 0; i < DataFolder::DataNames.size(); ++i)
        *paths[i] = files + u'/' + QLatin1String(DataFolder::DataNames[i]);
}

void RemoveLeftoverSaves()
{
    const HeldFiles held;
    QStringList folders;
    // Each folder is listed once, so each journal is recovered only once.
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
        // O_CREAT without O_TRUNC makes a missing file empty and leaves an existing one unchanged;
        // the umask trims the 0666 mode.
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
    // Only the kinds the file supplies are set. A header plus five lines updates indexes 0 to 4,
    // and the other kinds keep their sizes.
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        ObjectSize &size = mdlMain::ObjectSizes(i);
        (field == SizeField::Width ? size.Width : size.Height) = values[static_cast<std::size_t>(i)];
    }
}

void ReadNumberFile(const QString &path, Integer &target)
{
    // An empty file leaves target unchanged, so a lives setting of 0 stays 0 until
    // ApplyFileDefaults.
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
    SaveFiles({{path, numberFileBytes(value), FileDetail(path), QString()}}, DataFolder::JournalFile(folderOf(path)));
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
    // The texts kept in mdlMain are the exact bytes about to be saved.
    WidthsText = QString::fromLatin1(sizeFileBytes(widths));
    HeightsText = QString::fromLatin1(sizeFileBytes(heights));
    SaveFiles({{WidthsFile, WidthsText.toLatin1(), FileDetail(WidthsFile), QStringLiteral("widths")},
               {HeightsFile, HeightsText.toLatin1(), FileDetail(HeightsFile), QStringLiteral("heights")}},
              DataFolder::JournalFile(folderOf(WidthsFile)));
}

void ApplyFileDefaults()
{
    using namespace mdlMain;
    // A value of 0, from an empty file or one holding 0, becomes 3 in both the file and memory.
    if (LivesSetting == 0) {
        WriteNumberFile(LivesFile, DefaultLives);
        LivesSetting = DefaultLives;
    }
    if (LowScore == 0) {
        WriteNumberFile(LowScoreFile, DefaultLowScore);
        LowScore = DefaultLowScore;
    }
}

void LoadDataFiles()
{
    using namespace mdlMain;
    const HeldFiles held;
    // Recovery comes before creation, reading comes after the files exist, and the defaults are
    // applied last, once the read values are known.
    RemoveLeftoverSaves();
    CreateDataFiles();
    ReadSizeFile(WidthsFile, SizeField::Width);
    ReadSizeFile(HeightsFile, SizeField::Height);
    ReadNumberFile(LivesFile, LivesSetting);
    ReadNumberFile(LowScoreFile, LowScore);
    ApplyFileDefaults();
}

} // namespace DataFiles
