#pragma once

#include "toolkit/Numbers.h"

#include <QString>

#include <memory>
#include <vector>

class FolderLock;

// The operations on the four data files (ImageWidths and ImageHeights, the
// size files, and Lives and LowScore, the number files; their formats are
// DataFormats'), in the folder that DataFolder chooses: the program's own
// Files/, or the player's data folder.
namespace DataFiles {

enum class SizeField { Width, Height };

// --- The operations on the files and the shared state. A data-file path
// that holds anything but a regular file (a folder, a pipe, a device) is a
// path/file access error, and the thing there is never opened. Each
// operation holds the lock of the files' folder while it runs (see
// FolderLock): another copy of the program that holds it for more than a
// few seconds is a "Permission denied" error naming the file, with nothing
// read or written. ---

// Holds the lock of the data files' folder for as long as it lives, so
// that several operations (the start's) see no other copy's save between
// them.
class HeldFiles
{
public:
    HeldFiles();
    ~HeldFiles();
    HeldFiles(const HeldFiles &) = delete;
    HeldFiles &operator=(const HeldFiles &) = delete;

private:
    std::vector<std::unique_ptr<FolderLock>> locks_;
};

// Names the four data files in the folder `files` (the paths in mdlMain).
void NameDataFiles(const QString &files);
// Puts back whole the files that a save in place which never finished had
// begun to write (from its journal, see SaveJournal), then removes what
// saves cut short left beside the data files (see SaveFile): only the
// program's own temporary files, and none that a running save (of another
// copy of the program) still holds.
void RemoveLeftoverSaves();
// Creates each of the four files empty where it is missing; leaves an
// existing one as it is. The Files folder itself is never created. A full
// disk, or one without free inodes, is "Disk full".
void CreateDataFiles();
void ReadSizeFile(const QString &path, SizeField field);
void ReadNumberFile(const QString &path, Integer &target);
void ReadNumberFields(const QString &path, Integer &target);
// Replaces the file as a whole: a save that fails, a full disk included,
// leaves the old file. Where the folder is closed to new files but the file
// itself may be written, the file is written in place, its old content kept
// in the journal (DataFolder::JournalFile) until the save is whole; where
// the journal cannot be written, the save is refused.
void WriteNumberFile(const QString &path, Integer value);
// Both size files from ObjectSizes, as a pair: both are written out first
// and then put in place one right after the other, the widths first; saved
// in place, one journal keeps both old files, so that the pair is old or
// new together.
void WriteSizeFiles();
// A lives setting of 0 becomes 3 and a record of 0 becomes 999, in the file
// and in memory.
void ApplyFileDefaults();
// The start's steps on the named files, with no other copy's save between
// them: an unfinished save put back and leftovers cleared, missing files
// made, the four files read, the defaults applied.
void LoadDataFiles();

constexpr int DefaultLives = 3;
constexpr int DefaultLowScore = 999;

} // namespace DataFiles
