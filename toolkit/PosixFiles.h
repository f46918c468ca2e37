#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

// The files' side of the toolkit at the level of bytes and errno: which
// run-time error a failed file operation is, and the few system calls that
// every save and every start share.

// --- What a failed file operation's errno is to the player. ---

// No free space, no free inodes or a full quota.
bool IsDiskFull(int error);
// The toolkit's error number for a failed file operation's errno: "Disk
// full" for a full disk, no inodes or a full quota, "Too many files" when
// the program or the system may open no more files, "Path/File access
// error" for everything else.
int FileErrorNumber(int error);
// Raises that error, carrying `detail`.
[[noreturn]] void RaiseFileError(int error, const QString &detail);
// A write beyond the file-size limit fails like any other write, instead
// of the system ending the program half-way through it: the signal such a
// write raises is ignored for the whole program. Called once at start.
void IgnoreFileSizeLimitSignal();

// An open file's descriptor, closed when it goes (-1: none).
class Descriptor
{
public:
    explicit Descriptor(int handle) : handle_(handle) {}
    ~Descriptor();
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return handle_; }

private:
    int handle_;
};

// --- Bytes in and out of open files. Each is false with errno set when a
// step fails. ---

// Writes bytes from the start of an open file.
bool WriteFromStart(int handle, const QByteArray &bytes);
// Puts bytes whole into an open file from its start, cuts it to their
// length and flushes it. Each step is first shown to the save-step hook
// as "<stepName>: write", ": cut" and ": sync".
bool WriteWhole(int handle, const QByteArray &bytes, const char *stepName, const QByteArray &file);
// The whole content of an open file, read from its start; no more than
// `limit` bytes are ever held: a longer file fails with EFBIG.
bool ReadAll(int handle, QByteArray &content, qint64 limit);

// --- Folders. ---

// Makes a folder's entries lasting (the renames and removals in it), so
// that a power cut cannot bring back an old file. A file system that
// cannot flush a folder at all is taken as flushed.
bool SyncFolder(const QString &folder);
// The same for the folder of a file.
bool SyncFolderOf(const QString &file);
// Makes a folder and those above it that are missing; stops at the first
// that cannot be made.
bool MakeFolders(const QString &folder);
// Which file an open descriptor or a name is, whatever it is called.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
};
// The file open at `handle`; false with errno set when it cannot be told.
bool IdOf(int handle, FileId &id);
// Whether `name` names the very file `id` (the link itself, not where it
// leads), so that a file is removed only while it is still the one that
// was checked.
bool NamesFile(const QByteArray &name, const FileId &id);

// --- For tests that stop a save at each of its steps: the hook is called
// with the step's name and file right before each step that changes a data
// file or a journal; a non-zero result makes that step fail with that
// errno. ---
using SaveStepHook = std::function<int(const char *step, const QByteArray &file)>;
void SetSaveStepHook(SaveStepHook hook);
// The hook's verdict on a step (0 without a hook).
int SaveStep(const char *name, const QByteArray &file);
