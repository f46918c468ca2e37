#pragma once

#include "toolkit/Handler.h"
#include "toolkit/HandlerScope.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <typeindex>

class Form;

// The program as a whole: its windows (each exists once), its folder, and
// the event dispatch that turns an unhandled run-time error into the
// toolkit's error message. Which window is the active one is
// ActiveWindow's to say.
namespace Program {

// A window of the program, destroyed as the kind it was made.
using OwnedForm = std::unique_ptr<Form, void (*)(Form *)>;
Form *findForm(std::type_index type);
Form &addForm(std::type_index type, OwnedForm form);

// The one window of a kind, made on first use (not loaded).
template <class F> F &form()
{
    if (Form *found = findForm(typeid(F)))
        return static_cast<F &>(*found);
    return static_cast<F &>(addForm(typeid(F), OwnedForm(new F, [](Form *made) { delete static_cast<F *>(made); })));
}

// The folder of the program file, without a trailing separator.
QString folder();
void setFolder(const QString &folder);
// The program file as the system names it, in bytes.
QByteArray runningFile();
// The folder of a program file given in bytes. A folder that cannot be
// named (not UTF-8 text, or unknown) is a run-time error saying so: the
// program never falls back to the working folder.
QString folderOfFile(const QByteArray &programFile);

// Runs an event handler; a run-time error that nothing handled shows the
// toolkit's error message and ends the program.
void Dispatch(const Handler &handler);

void DoEvents();
[[noreturn]] void End();

// Closes and forgets every window (the end of a run, and between tests).
void reset();

} // namespace Program
