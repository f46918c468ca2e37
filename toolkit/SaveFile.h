#pragma once

#include <QByteArray>
#include <QString>

// A file saved whole. The new bytes go to a temporary file beside the old
// one ("<name>.XXXXXX", six letters or digits), are flushed to the disk, and
// only commit() renames them over the old file; until then the old file
// stays as it was, and a SaveFile destroyed uncommitted removes its
// temporary file. Where the folder takes no new files but the file itself
// may be written, the file is written in place, as a plain save would do.
//
// Failures are run-time errors carrying `detail`: "Path not found" when the
// folder is missing, "Disk full" when the disk or the quota is full, and
// "Path/File access error" for everything else, a file that may not be
// written and anything but a regular file at the path included (that is
// never opened).
class SaveFile
{
public:
    SaveFile(const QString &path, const QString &detail);
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    // Writes the whole content and flushes it to the disk: a full disk
    // shows here, before anything replaced the old file.
    void write(const QByteArray &bytes);
    // Puts the new content in place: one rename.
    void commit();

    // Makes the folder's entries of the renames so far lasting, so that a
    // power cut cannot bring back an old file. Best effort: a folder that
    // cannot be synced was saved all the same.
    static void syncFolder(const QString &path);

private:
    [[noreturn]] void fail(int error) const;
    void discard();

    QString path_;
    QString detail_;
    QByteArray temporary_; // empty when writing in place
    int handle_ = -1;
    bool committed_ = false;
};
