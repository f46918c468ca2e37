#pragma once

#include "frontend/frmSplash.h"
#include "game/frmZumbel.h"
#include "tests/Fixture.h"

#include <QColor>

// A game on a fake 1024 x 768 screen at 15 twips per pixel, with a picture
// of its own colour in every source image so that tests can tell them apart.
class GameTest : public ProgramTest
{
protected:
    void SetUp() override;

    FrmZumbel &game() { return frmZumbel(); }
    FrmZumbelControls &ui() { return frmZumbel().ui(); }
    // Shows the game window: a whole game setup, timers started.
    void startGame(int lives = 3);
    // The cursor at a pixel; MouseX is then 15 x, MouseY 15 y - 443.
    void cursorAt(int x, int y) { fake->cursor = QPoint(x, y); }
    // Puts an object in play in a slot at a place and size (twips).
    void place(int slot, float left, float top, float size = 900, bool bomb = false, bool rising = false,
               long long speedY = 10);
    void catchFruit(int times);
    void loseFruit(int times);
    Picture source(int index) { return sources_[static_cast<std::size_t>(index)]; }
    Picture stage(int stage) { return source(mdlMain::KindCount + stage); }
    Picture donuts() { return source(mdlMain::KindCount + FrmZumbelControls::StageCount); }
    bool gameOpen() { return game().isLoaded() && !game().GameEnded; }

private:
    std::array<Picture, FrmZumbelControls::SourceCount> sources_;
};
