// One tick of flight: gravity on the vertical speed, a constant sideways
// speed that turns round at the side edges of the window.
#include "game/frmZumbel.h"

using namespace mdlMain;

void FrmZumbel::MoveObject()
{
    const Long g = static_cast<long long>(Gravity) * UnitTwips;
    // The timer's interval is the time step, in seconds.
    slot().NewSpeedY = Num::CLng(ui().tmrMain.Interval() / 1000.0 * static_cast<double>(g) + slot().SpeedY);
    slotImage().setTop(slotImage().Top() + static_cast<float>(slot().NewSpeedY));
    slot().SpeedY = slot().NewSpeedY;
    slotImage().setLeft(slotImage().Left() + static_cast<float>(slot().SpeedX));
    const float right = slotImage().Left() + slotImage().Width();
    if (slotImage().Left() <= Left() || right >= Width())
        slot().SpeedX = -slot().SpeedX;
}
