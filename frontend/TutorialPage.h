#pragma once

#include "toolkit/Form.h"

// What the tutorial's pages share: one frame size, and a place in the
// middle of the screen.
namespace TutorialPage {

constexpr FontSpec TextFont{9.75, false};

WindowDesign design(const QString &caption);
// Centres the window on the screen; its size stays.
void centreOnScreen(Form &page);

} // namespace TutorialPage
