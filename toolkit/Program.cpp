#include "toolkit/Program.h"

#include "toolkit/Form.h"
#include "toolkit/RuntimeError.h"
#include "toolkit/Services.h"
#include "toolkit/SystemTick.h"
#include "toolkit/WindowSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace Program {

namespace {

// How long after the program hands the activation to a window (showing
// it, closing the window above it, closing a message box over it) the
// window system may still pass the focus through other windows of the
// program on its own: none of that counts as the player's.
constexpr std::uint32_t SettleTime = 500; // ms

struct State {
    // The run ends through End or reset; if the window system ends the
    // process instead (the X server went away), the windows are left to the
    // operating system: the toolkit is half gone by then.
    ~State()
    {
        for (auto &entry : forms)
            static_cast<void>(entry.second.release());
    }
    std::map<std::type_index, std::unique_ptr<Form>> forms;
    Form *active = nullptr;
    Form *held = nullptr;         // the window the program handed the activation to
    std::vector<Form *> stacking; // shown windows, the last shown on top
    std::uint32_t heldSince = 0;  // ms, by the program's clock
    QString folder;
    int depth = 0;                               // handlers and nested loops on the stack
    std::vector<std::shared_ptr<void>> awaiting; // unloaded while depth > 0
};

State state;

// Qt deletes it when control has returned to the event loop that was
// running when it was handed over.
class Disposal : public QObject
{
public:
    explicit Disposal(std::vector<std::shared_ptr<void>> things) : things_(std::move(things)) {}

private:
    std::vector<std::shared_ptr<void>> things_;
};

void handOver(std::vector<std::shared_ptr<void>> things)
{
    if (!things.empty())
        (new Disposal(std::move(things)))->deleteLater();
}

} // namespace

Form *findForm(std::type_index type)
{
    auto found = state.forms.find(type);
    return found == state.forms.end() ? nullptr : found->second.get();
}

Form &addForm(std::type_index type, std::unique_ptr<Form> form)
{
    Form &added = *form;
    state.forms.emplace(type, std::move(form));
    return added;
}

Form *activeForm()
{
    return state.active;
}

namespace {

// The program gave the activation to a window: for a while the window
// system's reports of other windows of the program are not the player's.
void hold(Form &form)
{
    state.held = &form;
    state.heldSince = os().timeGetTime();
}

bool holding()
{
    return state.held && os().timeGetTime() - state.heldSince < SettleTime; // the clock wraps
}

} // namespace

void shown(Form &form)
{
    std::vector<Form *> &stacking = state.stacking;
    stacking.erase(std::remove(stacking.begin(), stacking.end(), &form), stacking.end());
    stacking.push_back(&form);
    hold(form);
    if (state.active == &form)
        return;
    state.active = &form;
    form.raiseActivate();
}

// Only the player changes the active window: while the program holds the
// one it chose, the window system may confirm it as often as it likes, and
// a detour through another window (a window manager's own choice of the
// next focus) is not an activation; the held window takes the keyboard
// back. Each confirmation holds it a while longer: a busy window manager
// may still be on its way.
void systemActivated(Form &form)
{
    if (holding()) {
        if (&form == state.held)
            hold(form);
        // An open message box keeps the keyboard; the window gets it back
        // when the box closes.
        else if (state.held->isVisible() && !QApplication::activeModalWidget())
            state.held->window().activateWindow();
        return;
    }
    state.held = nullptr;
    if (state.active == &form)
        return;
    state.active = &form;
    form.raiseActivate();
}

void regainFocus()
{
    Form *form = state.active;
    if (!form || !form->isVisible())
        return;
    hold(*form);
    form->window().activateWindow();
}

void unloaded(Form &form)
{
    std::vector<Form *> &stacking = state.stacking;
    stacking.erase(std::remove(stacking.begin(), stacking.end(), &form), stacking.end());
    if (state.held == &form)
        state.held = nullptr;
    if (state.active != &form)
        return;
    // As a window system does, the window below the closed active one
    // becomes active, with or without a window manager.
    state.active = nullptr;
    for (auto below = stacking.rbegin(); below != stacking.rend(); ++below) {
        if ((*below)->isVisible()) {
            (*below)->window().activateWindow();
            shown(**below);
            return;
        }
    }
}

QString folder()
{
    if (state.folder.isEmpty())
        return folderOfFile(runningFile());
    return state.folder;
}

void setFolder(const QString &folder)
{
    state.folder = folder;
}

HandlerScope::HandlerScope()
{
    ++state.depth;
}

// The outermost handler has ended: what was unloaded under it is handed to
// Qt's deferred deletion, which also waits until the window system's event
// that ran the handler has been delivered whole (Qt may still touch the
// window then, as it does after an activation).
HandlerScope::~HandlerScope()
{
    if (--state.depth > 0)
        return;
    std::vector<std::shared_ptr<void>> things;
    things.swap(state.awaiting);
    handOver(std::move(things));
}

int handlerDepth()
{
    return state.depth;
}

void Dispatch(const Handler &handler)
{
    if (!handler)
        return;
    const HandlerScope scope;
    try {
        handler();
    } catch (const RuntimeError &error) {
        os().fatalError(error);
    } catch (const std::bad_alloc &) {
        os().fatalError(RuntimeError(Err::OutOfMemory, QString()));
    } catch (const std::exception &error) {
        // No exception may reach the window system's event loop.
        os().fatalError(RuntimeError(Err::InternalError, QString::fromLocal8Bit(error.what())));
    }
}

void DoEvents()
{
    const HandlerScope scope;
    os().processEvents();
}

void End()
{
    os().endProgram(0);
    std::abort(); // not reached: the services end the program
}

void disposeLater(std::shared_ptr<void> thing)
{
    if (state.depth > 0) {
        state.awaiting.push_back(std::move(thing));
        return;
    }
    handOver({std::move(thing)});
}

int awaitingDisposal()
{
    return static_cast<int>(state.awaiting.size());
}

void reset()
{
    WindowSystem::forgetFrames();
    state.awaiting.clear();
    state.active = nullptr;
    state.held = nullptr;
    state.stacking.clear();
    state.forms.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetSystemTick();
}

} // namespace Program
