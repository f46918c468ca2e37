// The game window's keys, its Options menu and the diagnostics timer.
#include "game/frmZumbel.h"

#include "toolkit/Program.h"
#include "toolkit/Services.h"
#include "tools/frmSizing.h"

using namespace mdlMain;

namespace {

constexpr int KeyEscape = 27;
constexpr int KeyC = 67;
constexpr int KeyL = 76;
constexpr int KeyM = 77;
constexpr int KeyP = 80;
constexpr int KeyQ = 81;
constexpr int DiagnosticsTick = 1000;
constexpr int CounterLimit = 32767;

} // namespace

// The two tick counts side by side.
QString FrmZumbel::diagnostics() const
{
    return QStringLiteral("Main: ") + Num::CStr(MainTicks) + QStringLiteral(", Sub: ") + Num::CStr(SubTicks);
}

void FrmZumbel::Form_KeyDown(int keyCode, int /*shift*/)
{
    switch (keyCode) {
    case KeyP:
        if (Paused) {
            ui().tmrMain.setEnabled(true);
            Paused = false;
        } else {
            ui().tmrMain.setEnabled(false);
            Paused = true;
        }
        break;
    case KeyEscape:
        Program::End();
    case KeyQ:
        os().messageBox(diagnostics());
        break;
    case KeyC:
        if (!CheatActive)
            break;
        BowlsDone = 4;
        BowlStage = 1;
        ui().imgBowl(4).setVisible(true);
        for (int i = 0; i < 4; ++i) {
            ui().imgBowl(i).setPicture(ui().imgFullBowl.picture());
            ui().imgBowl(i).setVisible(true);
        }
        break;
    case KeyL:
        // Quitting is never a win: an unfinished game sets no record.
        PlayerWon = false;
        EndGame();
        break;
    case KeyM:
        os().messageBox(QString());
        break;
    default:
        break;
    }
}

void FrmZumbel::tmrSub_Timer()
{
    // The count stops at its limit; the message comes at the thousandth tick.
    if (SubTicks < CounterLimit)
        SubTicks = SubTicks + 1;
    if (SubTicks == DiagnosticsTick && TroubleshootOn)
        os().messageBox(diagnostics());
}

void FrmZumbel::mnuTroubleshoot_Click()
{
    if (!TroubleshootOn) {
        TroubleshootOn = true;
        ui().mnuTroubleshoot.setChecked(true);
    } else {
        TroubleshootOn = false;
        ui().mnuTroubleshoot.setChecked(false);
    }
}

void FrmZumbel::mnuResize_Click()
{
    ui().tmrMain.setEnabled(false);
    frmSizing().Show();
}
