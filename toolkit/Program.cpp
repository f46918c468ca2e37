#include "toolkit/Program.h"

#include "toolkit/Form.h"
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

// Reads the player's input to the program's windows: a press of a mouse
// button or of a key that reaches a window.
class InputWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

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
    std::vector<Form *> stacking; // shown windows, the last shown on top
    std::unique_ptr<InputWatch> input;
    // The program had the keyboard when its window manager let its windows
    // go: a window manager that takes over gives it back.
    bool keyboardWhenUnframed = false;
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

// The form whose window this top-level widget is, if it is one of the
// program's windows.
Form *formOf(const QWidget *window)
{
    for (auto &entry : state.forms) {
        Form &form = *entry.second;
        if (form.isLoaded() && &form.window() == window)
            return &form;
    }
    return nullptr;
}

bool InputWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        // The window system's, not the program's own.
        if (!event->spontaneous())
            break;
        if (auto *widget = qobject_cast<QWidget *>(watched)) {
            if (Form *form = formOf(widget->window()))
                playerChose(*form);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The program's active window takes the keyboard and goes on top.
void giveKeyboard(Form &form)
{
    form.window().raise();
    form.window().activateWindow();
}

// A mouse button went down on a window of the program or on its frame.
void pressedOn(QWidget &window)
{
    if (Form *form = formOf(&window))
        playerChose(*form);
}

// The window manager let the program's windows go (it ended, or another
// one replaces it), and one framed them again: the keyboard goes back to
// the active window if the program had it before.
void unframed()
{
    state.keyboardWhenUnframed |= QApplication::activeWindow() != nullptr;
}

void framed()
{
    if (!std::exchange(state.keyboardWhenUnframed, false))
        return;
    if (state.active && state.active->isVisible() && !QApplication::activeModalWidget())
        giveKeyboard(*state.active);
}

// The window system has its say about the program's windows once the
// first one is shown.
void watchInput()
{
    if (state.input)
        return;
    state.input = std::make_unique<InputWatch>();
    QCoreApplication::instance()->installEventFilter(state.input.get());
    WindowSystem::watch(WindowSystem::Reports{pressedOn, unframed, framed});
}

} // namespace

void shown(Form &form)
{
    watchInput();
    std::vector<Form *> &stacking = state.stacking;
    stacking.erase(std::remove(stacking.begin(), stacking.end(), &form), stacking.end());
    stacking.push_back(&form);
    if (state.active == &form)
        return;
    state.active = &form;
    form.raiseActivate();
}

// The window manager moved the keyboard to a window of the program on its
// own: the next window in its order after a window or a message box
// closed, the program's other window when the player comes back from
// another program, whatever a window manager that takes over chooses.
// That is not the player's choice: the program's active window takes the
// keyboard back and goes on top, and nothing is activated.
void systemActivated(Form &form)
{
    if (state.active == &form)
        return;
    if (!state.active || !state.active->isVisible()) {
        // Nothing to go back to: the window system's choice stands.
        state.active = &form;
        form.raiseActivate();
        return;
    }
    // An open message box keeps the keyboard (Qt hands it on to the box);
    // the active window gets it back when the box closes.
    if (!QApplication::activeModalWidget())
        giveKeyboard(*state.active);
}

// The player's input reached a window: it becomes the program's active
// window, however soon after the program chose another. While a message
// box is open the program takes no input but the box's.
void playerChose(Form &form)
{
    if (state.active == &form || !form.isVisible() || QApplication::activeModalWidget())
        return;
    state.active = &form;
    form.window().activateWindow();
    form.raiseActivate();
}

void regainFocus()
{
    Form *form = state.active;
    if (!form || !form->isVisible())
        return;
    giveKeyboard(*form);
}

void unloaded(Form &form)
{
    std::vector<Form *> &stacking = state.stacking;
    stacking.erase(std::remove(stacking.begin(), stacking.end(), &form), stacking.end());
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
    state.stacking.clear();
    state.keyboardWhenUnframed = false;
    state.forms.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetSystemTick();
}

} // namespace Program
