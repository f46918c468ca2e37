#pragma once

// The program's windows by name, and the ways one window reaches another.
// A window asks for the next one by its name here; the program wires the
// names to its windows in one place (app/Windows.cpp), so that no window
// folder knows another's windows.
namespace Windows {

enum Name {
    Loading,
    Splash,
    TutorialWelcome,
    TutorialObject,
    TutorialCatch,
    TutorialEnd,
    Game,
    Options,
    Sizing,
    About,
};

// Shows the window (not modal), loading it first when it is not loaded.
void show(Name window);
// Loads the window, if it is not loaded, and leaves it hidden.
void load(Name window);

} // namespace Windows
