// The program's windows wired to their names: the one place that knows
// every window. Who opens whom (the buttons' captions; "hidden" loads a
// window without showing it):
//
//   Loading           Splash and Game hidden, then ─► Splash
//   Splash            Start Game! ─► Game   Tutorial ─► TutorialWelcome   Options ─► Options   About ─► About
//                     (Exit ends the program)
//   TutorialWelcome   Next ─► TutorialObject
//   TutorialObject    Game hidden; Next ─► TutorialCatch
//   TutorialCatch     Next ─► TutorialEnd
//   TutorialEnd       Start Game! ─► Game   Go to Splash Screen ─► Splash
//   Game              the end of a game ─► Splash   menu Options, Resize ─► Sizing
//   Options           Resize the Objects! ─► Sizing   Save ─► Splash
//   Sizing, About     close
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
