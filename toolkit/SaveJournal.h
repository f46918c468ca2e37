#pragma once

#include "toolkit/PosixFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <climits>
#include <vector>

// Keeps the old content of files that are saved in place (written over
// where they lie), so that such a save ends old or new, whole, whatever
// stops it: a kill, a full disk, a file-size limit, an old content that
// could not be put back.
//
// Before the first byte of a save in place is written, the old content of
// every file of that save goes whole into the journal, a file of its own
// elsewhere (written beside, flushed to the disk, then renamed into place,
// so that it is there whole or not at all). Once every file of the save is
// written and flushed, or put back, the journal goes (remove()). A journal
// that is still there at the next start stands for a save that never
// finished: recover() puts its files back whole before anybody reads them.
//
// The files of one journal are saved together: a pair is old or new
// together. Whoever uses a journal holds the lock of the files' folder (see
// FolderLock) from before the journal is written until after it is gone,
// and so does the recovery (see FileSave).
class SaveJournal
{
public:
    // The most of one file's old content a journal keeps: a larger file is
    // not saved in place.
    static constexpr qint64 MaxOldContent = qint64{1} << 20;
    // The most files one save keeps: the size pair.
    static constexpr int MaxFiles = 2;
    // The longest journal this program writes: a heading, then for each
    // file a line of two lengths, its path and its old content, then the
    // checksum line. Anything longer is refused unread.
    static constexpr qint64 MaxBytes = 64 + MaxFiles * (64 + PATH_MAX + MaxOldContent) + 128;

    // `file`: the journal's absolute path; its folder is made when needed.
    explicit SaveJournal(QString file);
    // A journal still on the disk goes too, unless a file could not be put
    // back (keep()).
    ~SaveJournal();
    SaveJournal(const SaveJournal &) = delete;
    SaveJournal &operator=(const SaveJournal &) = delete;

    // A file about to be saved in place, and its old content.
    void add(const QByteArray &path, const QByteArray &old);
    // Makes sure the journal on the disk holds every file added so far,
    // whole and flushed; false with errno set where it cannot be written
    // (nothing of the files has been touched then).
    bool writeOut();
    // Every file of the save is written and flushed: the journal goes, and
    // its folder is flushed. Only the journal this save wrote is removed.
    void remove();
    // A file of the save could not be put back: the journal stays for the
    // next start.
    void keep() { kept_ = true; }
    QString file() const { return file_; }

    // Puts back whole the files of a journal that a save left behind, then
    // removes that very journal; nothing when there is none. Only the files
    // named in `files` are ever written. A journal that is not a regular
    // file (a pipe, a device, a link), is longer than MaxBytes, cannot be
    // read, names another file or one that is not a regular file, or whose
    // file cannot be put back, is a run-time error naming it, and the
    // journal stays.
    static void recover(const QString &file, const QStringList &files);

private:
    struct Entry {
        QByteArray path;
        QByteArray old;
    };

    QString file_;
    std::vector<Entry> entries_;
    bool written_ = false; // the journal on the disk holds every entry
    bool onDisk_ = false;
    bool kept_ = false;
    FileId onDiskId_; // the journal this save put on the disk
};
