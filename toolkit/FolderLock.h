#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// Keeps the files of one folder to one copy of the program at a time:
// whoever reads or writes them holds the folder's lock meanwhile, so that a
// reader never sees a save half done and two saves never mix.
//
// The lock is the folder's own (an flock on the folder), so it holds
// between every copy of the program and every player that uses the folder.
// Within one program it may be taken again while it is held: the inner
// holder simply shares it, and it goes when the outermost one does.
//
// While it waits for another copy, the pointer over the program's windows
// is the desktop's busy pointer. Waiting for another copy is bounded: after `patience` the lock is not
// taken and a "Permission denied" run-time error carrying `detail` is
// raised, before anything was read or written; the message says that
// another copy holds the files. Where no lock can be had at
// all (a file system without locks, a folder that may not be read) the
// files are used without one, as they would be on a system without locks;
// a missing folder is left to the file operation to report.
class FolderLock
{
public:
    // Long enough for a save on a slow disk, short enough not to look hung.
    static constexpr std::chrono::milliseconds Patience{5000};

    FolderLock(const QString &folder, const QString &detail, std::chrono::milliseconds patience = Patience);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Whether this program holds the lock of `folder` now.
    static bool held(const QString &folder);

    // For tests: called at each pause of a wait for another copy.
    static void setPauseHook(std::function<void()> hook);

    struct Held;

private:
    std::shared_ptr<Held> held_;
};
