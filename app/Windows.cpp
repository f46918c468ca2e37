// The program's windows wired to their names: the one place that knows
// every window. How a player goes from one to the next:
//
//   Loading ── loads Splash and Game hidden, shows Splash
//   Splash ─┬─ Start Game ─► Game
//           ├─ Tutorial ───► TutorialWelcome ─► TutorialObject ─► TutorialCatch ─► TutorialEnd
//           │                                   (loads Game)                         ├─ Start Game ─► Game
//           │                                                                        └─ Splash ─────► Splash
//           ├─ Options ────► Options ─┬─ Resize ─► Sizing
//           │                         └─ Save ───► Splash
//           ├─ About ──────► About
//           └─ Exit: the end of the program
//   Game ───┬─ the end of a game ─► Splash
//           └─ Options, Resize ───► Sizing
#include "core/Windows.h"

#include "frontend/frmAbout.h"
#include "frontend/frmLoading.h"
#include "frontend/frmSplash.h"
#include "frontend/frmTutorialCatch.h"
#include "frontend/frmTutorialEnd.h"
#include "frontend/frmTutorialObject.h"
#include "frontend/frmTutorialWelcome.h"
#include "game/frmZumbel.h"
#include "toolkit/RuntimeError.h"
#include "tools/frmOptions.h"
#include "tools/frmSizing.h"

namespace Windows {

namespace {

Form &form(Name window)
{
    switch (window) {
    case Loading:
        return frmLoading();
    case Splash:
        return frmSplash();
    case TutorialWelcome:
        return frmTutorialWelcome();
    case TutorialObject:
        return frmTutorialObject();
    case TutorialCatch:
        return frmTutorialCatch();
    case TutorialEnd:
        return frmTutorialEnd();
    case Game:
        return frmZumbel();
    case Options:
        return frmOptions();
    case Sizing:
        return frmSizing();
    case About:
        return frmAbout();
    }
    Raise(Err::InternalError, QStringLiteral("no window %1").arg(static_cast<int>(window)));
}

} // namespace

void show(Name window)
{
    form(window).Show();
}

void load(Name window)
{
    form(window).Load();
}

} // namespace Windows
