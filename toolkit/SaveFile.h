#pragma once

#include <QByteArray>
#include <QString>

// A file saved whole: a save that fails, or is cut short, never costs the
// old content.
//
// The new bytes go to a temporary file of this program's own beside the old
// one ("<name>.zumbel-saving.XXXXXX"), locked for as long as the save runs
// and flushed to the disk; only commit() renames it over the old file. Until
// then the old file stays as it was, and a SaveFile destroyed uncommitted
// removes its temporary file.
//
// Where the folder takes no new files but the file itself may be written,
// the new bytes are written over the old ones in place: never emptied first,
// cut to the new length last. A step that fails puts the old bytes back
// before the error is raised, and so does a SaveFile destroyed uncommitted
// (a pair of files saved together goes back as a pair).
//
// Failures are run-time errors carrying `detail`: "Path not found" when the
// folder is missing, "Disk full" when the disk, its inodes or the quota are
// used up, and "Path/File access error" for everything else, a file that
// may not be written and anything but a regular file at the path included
// (that is never opened).
class SaveFile
{
public:
    // What becomes of a file that is already at the path.
    enum class Existing {
        Replace, // the usual save
        Keep,    // the new content goes in only where no file is yet
    };

    SaveFile(const QString &path, const QString &detail, Existing existing = Existing::Replace);
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    // Writes the whole content and flushes it to the disk: a full disk
    // shows here, before anything replaced the old file.
    void write(const QByteArray &bytes);
    // Puts the new content in place: one rename. False only where an
    // existing file is kept (Existing::Keep); the new content is then
    // dropped.
    bool commit();

    // Makes the folder's entries of the renames so far lasting, so that a
    // power cut cannot bring back an old file. Best effort: a folder that
    // cannot be synced was saved all the same.
    static void syncFolder(const QString &path);
    // Removes the temporary files that saves of `path` cut short left
    // behind: only files of this program's own making that no running save
    // holds, so that a second copy of the program starting never takes
    // away the file of a save still going on. Best effort.
    static void removeLeftovers(const QString &path);

private:
    void openInPlace(const QByteArray &target);
    void writeInPlace(const QByteArray &bytes);
    void putOldBytesBack();
    [[noreturn]] void fail(int error) const;
    void discard();

    QString path_;
    QString detail_;
    Existing existing_;
    QByteArray temporary_; // empty when writing in place
    int handle_ = -1;
    bool committed_ = false;
    // Writing in place: the old content, and how far the new bytes reached.
    QByteArray old_;
    qint64 reached_ = 0;
};

// Whether a failed file operation's errno means a full disk: no free
// space, no free inodes, or a full quota.
bool IsDiskFull(int error);
// Raises the run-time error for a failed file operation's errno: "Disk
// full" for a full disk, no inodes or a full quota, "Path/File access
// error" for everything else.
[[noreturn]] void RaiseFileError(int error, const QString &detail);
