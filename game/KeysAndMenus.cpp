// The game window's keys, its Options menu and the diagnostics timer.
#include "game/frmZumbel.h"

#include "core/Windows.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Program.h"
#include "toolkit/Services.h"

using namespace mdlMain;

namespace {

constexpr int DiagnosticsTick = 1000;

} // namespace

// The two tick counts side by side.
QString FrmZumbel::diagnostics() const
{
    return QStringLiteral("Main: ") + Num::CStr(MainTicks) + QStringLiteral(", Sub: ") + Num::CStr(SubTicks);
}

void FrmZumbel::Form_KeyDown(int keyCode, int /*shift*/)
{
    switch (keyCode) {
    case KeyCode::P:
        if (Paused) {
            ui().tmrMain.setEnabled(true);
            Paused = false;
        } else {
            ui().tmrMain.setEnabled(false);
            Paused = true;
        }
        break;
    case KeyCode::Escape:
        Program::End();
    case KeyCode::Q:
        os().messageBox(diagnostics());
        break;
    case KeyCode::C:
        if (!CheatActive)
            break;
        BowlsDone = FrmZumbelControls::LastBowl;
        BowlStage = 1;
        ui().imgBowl(FrmZumbelControls::LastBowl).setVisible(true);
        for (int i = 0; i < FrmZumbelControls::LastBowl; ++i) {
            ui().imgBowl(i).setPicture(ui().imgFullBowl.picture());
            ui().imgBowl(i).setVisible(true);
        }
        break;
    case KeyCode::L:
        // Quitting is never a win: an unfinished game sets no record.
        PlayerWon = false;
        EndGame();
        break;
    case KeyCode::M:
        os().messageBox(QString());
        break;
    default:
        break;
    }
}

void FrmZumbel::tmrSub_Timer()
{
    // The count stops at its limit; the message comes at the thousandth tick.
    if (SubTicks < FrmZumbel::CounterLimit)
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
    Windows::show(Windows::Sizing);
}
