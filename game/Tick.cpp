// The main tick: every slot in order, catch test, bottom test and move for
// an object in play, a chance of a new object for an empty slot.
#include "game/frmZumbel.h"

using namespace mdlMain;

void FrmZumbel::tmrMain_Timer()
{
    CurrentSlot = 0;
    while (CurrentSlot < SlotCount) {
        if (slot().Active) {
            CheckCatch();
            if (GameEnded)
                return;
            // The object is down when its lower edge has reached the line.
            const float lowerEdge = slotImage().Top() + slotImage().Height();
            if (lowerEdge >= ui().lnBottom.Y1() && !slot().Rising) {
                slotImage().setVisible(false);
                slot().Active = false;
                if (!slot().IsBomb) {
                    FruitLost();
                    if (GameEnded)
                        return;
                }
            }
            MoveObject();
            if (slot().Rising && slot().SpeedY >= 0)
                slot().Rising = false;
        } else {
            TrySpawn();
        }
        CurrentSlot = CurrentSlot + 1;
    }
    // The count only feeds the diagnostics; it stops at its limit.
    if (MainTicks < CounterLimit)
        MainTicks = MainTicks + 1;
}

void FrmZumbel::FruitLost()
{
    Score = Score + 1;
    UpdateStatus();
}
