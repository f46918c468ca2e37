#include "frontend/TutorialPage.h"

#include "toolkit/Numbers.h"
#include "toolkit/Program.h"
#include "toolkit/Screen.h"

namespace TutorialPage {

WindowDesign design(const QString &caption)
{
    WindowDesign d;
    d.caption = caption;
    // 5880 twips as designed, and one pixel more: the right-hand buttons of
    // pages 2 to 4 end at 5895 and would lose their right edge.
    d.clientWidth = 5895;
    d.clientHeight = 3495;
    d.readWhole = true;
    return d;
}

namespace {

// Half the room left beside the window, in whole twips: the room is rounded
// half to even, then halved toward zero (-5 gives -2).
float halfRoom(float screen, float window)
{
    return static_cast<float>(static_cast<long long>(Num::CLng(screen - window)) / 2);
}

} // namespace

void centreOnScreen(Form &page)
{
    page.Move(halfRoom(Screen::Width(), page.Width()), halfRoom(Screen::Height(), page.Height()));
}

} // namespace TutorialPage
