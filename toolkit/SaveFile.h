#pragma once

#include <QByteArray>
#include <QString>

class SaveJournal;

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
// cut to the new length last. That needs a journal (see SaveJournal): the
// old content goes into it before the first byte is written, and a save
// without one, or whose journal cannot be written, is refused with nothing
// touched. A step that fails puts the old bytes back before the error is
// raised, and so does a SaveFile destroyed uncommitted (files saved together
// with one journal go back together); what cannot be put back stays in the
// journal for the next start.
//
// One file's part of a save: the whole save, from the folder's lock to the
// journal's removal, is FileSave's, which holds the lock throughout.
//
// Failures are run-time errors carrying `detail`: "Path not found" when the
// folder is missing, else as RaiseFileError names the cause; a file that
// may not be written or may not grow that long, an old file too long to be
// kept in the journal, and anything but a regular file at the path (that
// is never opened) are "Path/File access error".
class SaveFile
{
public:
    // What becomes of a file that is already at the path.
    enum class Existing {
        Replace, // the usual save
        Keep,    // the new content goes in only where no file is yet
    };

    SaveFile(const QString &path, const QString &detail, Existing existing = Existing::Replace,
             SaveJournal *journal = nullptr);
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

    // Removes the temporary files that saves of `path` cut short left
    // behind: only files of this program's own making that no running save
    // holds, so that a second copy of the program starting never takes
    // away the file of a save still going on. Best effort.
    static void removeLeftovers(const QString &path);

private:
    void openInPlace(const QByteArray &target);
    void writeInPlace(const QByteArray &bytes);
    void putOldBytesBack();
    [[noreturn]] void refuseUnkept(int error) const;
    [[noreturn]] void fail(int error) const;
    void discard();

    QString path_;
    QString detail_;
    Existing existing_;
    SaveJournal *journal_;
    QByteArray temporary_; // empty when writing in place
    int handle_ = -1;
    bool committed_ = false;
    // Writing in place: the old content, whether new bytes went over it,
    // and whether it could not be put back.
    QByteArray old_;
    bool touched_ = false;
    bool stranded_ = false;
};
