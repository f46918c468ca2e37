#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A save of one file, or of files saved together, as one whole, in this
// order: the lock of the files' folders is taken (see FolderLock); each
// file is opened for its save (see SaveFile); where a folder takes no new
// files, the old content goes into the journal, which is flushed (see
// SaveJournal); the files are written and flushed, then put in place; the
// folders are flushed; the journal is removed and its folder flushed; only
// then does the lock go. So no other copy of the program ever finds the
// journal of a save that has finished, and none saves or reads between.
//
// A save that fails leaves the old files (a pair old together where the
// journal keeps them), under the same lock, and raises the file's error.

// One file of a save: where it goes, the bytes it gets, what an error
// carries, and its name in a message about a pair that was half placed.
struct FileToSave {
    QString path;
    QByteArray bytes;
    QString detail;
    QString shownAs;
};

// Replaces each file whole; saved in place, the old content of all of them
// is kept in `journal` until the last is written. Where a later file
// cannot be put in place after an earlier one was, the error says which.
void SaveFiles(const std::vector<FileToSave> &files, const QString &journal);

// Makes a file that is not there yet; where another copy of the program
// made it first, that one stays and false comes back.
bool SaveNewFile(const FileToSave &file);
