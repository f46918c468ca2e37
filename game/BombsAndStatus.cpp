// A caught bomb empties the bowl being filled, costs a life and flashes the
// field; the status labels show score and lives.
#include "game/frmZumbel.h"

using namespace mdlMain;

namespace {

constexpr int FlashMs = 100;
constexpr int FlashSteps = 6; // on, off, on, off, on, off

} // namespace

void FrmZumbel::BombCaught()
{
    StageFruit = 0;
    BowlStage = 0;
    FillBowl();
    Lives = Lives - 1;
    if (Lives == 0) {
        PlayerWon = false;
        EndGame();
        return; // the window is closed: no flashes
    }
    for (int step = 0; step < FlashSteps; ++step) {
        ui().shpExplosion.setVisible(step % 2 == 0);
        if (step + 1 == FlashSteps)
            break;
        PacedWait(FlashMs);
        if (GameEnded || !isLoaded())
            return; // the game ended during the flash
    }
}

void FrmZumbel::UpdateStatus()
{
    if (Lives == 0) {
        PlayerWon = false;
        EndGame();
        return;
    }
    ui().lblScore.setCaption(Num::CStr(Score));
    ui().lblLives.setCaption(Num::Str(Lives));
}
