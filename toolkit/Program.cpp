#include "toolkit/Program.h"

#include "toolkit/ActiveWindow.h"
#include "toolkit/RuntimeError.h"
#include "toolkit/Services.h"
#include "toolkit/SystemTick.h"
#include "toolkit/WindowSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace Program {

namespace {

struct State {
    // The run ends through End or reset; if the window system ends the
    // process instead (the X server went away), the windows are left to the
    // operating system: the toolkit is half gone by then.
    ~State()
    {
        for (auto &entry : forms)
            static_cast<void>(entry.second.release());
    }
    std::map<std::type_index, OwnedForm> forms;
    QString folder;
};

State state;

} // namespace

Form *findForm(std::type_index type)
{
    auto found = state.forms.find(type);
    return found == state.forms.end() ? nullptr : found->second.get();
}

Form &addForm(std::type_index type, OwnedForm form)
{
    Form &added = *form;
    state.forms.emplace(type, std::move(form));
    return added;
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

void reset()
{
    WindowSystem::forgetFrames();
    forgetAwaiting();
    ActiveWindow::reset();
    state.forms.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetSystemTick();
}

} // namespace Program
