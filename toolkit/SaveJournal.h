#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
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
// written and flushed, or put back, the journal goes. A journal that is
// still there at the next start stands for a save that never finished:
// recover() puts its files back whole before anybody reads them.
//
// The files of one journal are saved together: a pair is old or new
// together. Whoever uses a journal holds the lock of the files' folder (see
// FolderLock) for the whole save and the recovery.
class SaveJournal
{
public:
    // `file`: the journal's absolute path; its folder is made when needed.
    explicit SaveJournal(QString file);
    // Removes the journal unless a file could not be put back (keep()).
    ~SaveJournal();
    SaveJournal(const SaveJournal &) = delete;
    SaveJournal &operator=(const SaveJournal &) = delete;

    // A file about to be saved in place, and its old content.
    void add(const QByteArray &path, const QByteArray &old);
    // Makes sure the journal on the disk holds every file added so far,
    // whole and flushed; false with errno set where it cannot be written
    // (nothing of the files has been touched then).
    bool writeOut();
    // A file of the save could not be put back: the journal stays for the
    // next start.
    void keep() { kept_ = true; }
    QString file() const { return file_; }

    // Puts back whole the files of a journal that a save left behind, then
    // removes it; nothing when there is none. Only the files named in
    // `files` are ever written. A journal that cannot be read, or names
    // another file, or a file that cannot be put back, is a run-time error
    // naming it, and the journal stays.
    static void recover(const QString &file, const QStringList &files);

    // For tests that stop a save at each of its steps: called with the
    // step's name and file right before each step that changes a file or
    // the journal. A non-zero result makes that step fail with that errno.
    using StepHook = std::function<int(const char *step, const QByteArray &file)>;
    static void setStepHook(StepHook hook);
    // The hook's verdict on a step (0 without a hook).
    static int step(const char *name, const QByteArray &file);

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
};

// Writes bytes from the start of an open file; false with errno set when a
// write failed.
bool WriteFromStart(int handle, const QByteArray &bytes);

// Puts bytes whole into an open file from its start, cuts it to their
// length and flushes it; false with errno set when a step fails.
bool WriteWhole(int handle, const QByteArray &bytes, const char *stepName, const QByteArray &file);
