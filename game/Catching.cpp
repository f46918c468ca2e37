// The cursor in the window's twips, and the catch test of one slot.
#include "game/frmZumbel.h"

#include "toolkit/Program.h"
#include "toolkit/Screen.h"
#include "toolkit/Services.h"

using namespace mdlMain;

Long FrmZumbel::MouseX()
{
    const QPoint cursor = os().cursorPos();
    return Num::CLng(Screen::TwipsPerPixelX() * cursor.x() - static_cast<double>(Left()));
}

Long FrmZumbel::MouseY()
{
    const QPoint cursor = os().cursorPos();
    return Num::CLng(Screen::TwipsPerPixelY() * cursor.y() - static_cast<double>(Top()) - MenuBarTwips);
}

// Caught when the cursor's hot spot is strictly inside the object's image.
void FrmZumbel::CheckCatch()
{
    const auto top = [this] { return static_cast<double>(slotImage().Top()); };
    const auto left = [this] { return static_cast<double>(slotImage().Left()); };
    const bool a = top() + slotImage().Height() > MouseY();
    const bool b = top() < MouseY();
    const bool c = left() + slotImage().Width() > MouseX();
    const bool d = left() < MouseX();
    if (!(a && b && c && d))
        return;

    slot().Active = false;
    slotImage().setVisible(false);
    slotImage().setTop(-slotImage().Height()); // parked above the window
    if (slot().IsBomb) {
        BombCaught();
        return;
    }
    Score = Score + 1;
    UpdateStatus();
    if (GameEnded)
        return;
    FillBowl();
}
