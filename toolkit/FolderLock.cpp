#include "toolkit/FolderLock.h"

#include "toolkit/PosixFiles.h"
#include "toolkit/RuntimeError.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

// One open folder whose lock this program holds; closing it lets go.
struct FolderLock::Held {
    explicit Held(int handle) : folder(handle) {}
    Descriptor folder;
};

namespace {

constexpr std::chrono::milliseconds LockPause{10};

// The folders whose lock this program holds, by their cleaned path. Each
// entry lives as long as its outermost holder.
std::map<QString, std::weak_ptr<FolderLock::Held>> HeldFolders;

std::function<void()> PauseHook;

// The desktop's busy pointer over the program's windows for as long as it
// lives; nothing for a program without windows.
class BusyPointer
{
public:
    BusyPointer() : shown_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyPointer()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    bool shown_;
};

QString key(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// Whether a failed flock means another holder (wait) rather than a file
// system that has no locks to give (go on without).
bool heldElsewhere(int error)
{
    return error == EWOULDBLOCK || error == EINTR;
}

} // namespace

FolderLock::FolderLock(const QString &folder, const QString &detail, std::chrono::milliseconds patience)
{
    const QString name = key(folder);
    if (const std::shared_ptr<Held> shared = HeldFolders[name].lock()) {
        held_ = shared;
        return;
    }
    const int handle = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0 && (errno == EMFILE || errno == ENFILE))
        RaiseFileError(errno, detail);
    if (handle < 0)
        return; // missing or not readable: the file operation says what is wrong
    auto held = std::make_shared<Held>(handle);
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    std::optional<BusyPointer> busy; // from the first pause on
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        if (!heldElsewhere(errno))
            return; // no locks here: unlocked, as without a lock at all
        if (std::chrono::steady_clock::now() >= giveUp)
            Raise(Err::PermissionDenied,
                  QStringLiteral("%1\n\nAnother copy of the program is reading or saving the files here and has not "
                                 "finished within %2 seconds. Nothing was read or changed; try again when it is done.")
                      .arg(detail, QString::number((patience.count() + 999) / 1000)));
        if (!busy)
            busy.emplace();
        if (PauseHook)
            PauseHook();
        std::this_thread::sleep_for(LockPause);
    }
    held_ = held;
    HeldFolders[name] = held_;
}

FolderLock::~FolderLock()
{
    held_.reset();
}

void FolderLock::setPauseHook(std::function<void()> hook)
{
    PauseHook = std::move(hook);
}

bool FolderLock::held(const QString &folder)
{
    const auto found = HeldFolders.find(key(folder));
    return found != HeldFolders.end() && !found->second.expired();
}
