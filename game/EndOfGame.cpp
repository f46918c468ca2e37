// The end of a game: the outcome in a message box, a won game held against
// the record, then back to the splash menu.
#include "game/frmZumbel.h"

#include "core/DataFiles.h"
#include "core/Windows.h"
#include "toolkit/Services.h"

using namespace mdlMain;

void FrmZumbel::EndGame()
{
    if (GameEnded)
        return; // a game ends once
    GameEnded = true;
    stopTimers(); // nothing goes on behind the message box
    if (PlayerWon)
        WinGame();
    else
        LoseGame();
    Windows::show(Windows::Splash);
    Unload();
}

void FrmZumbel::WinGame()
{
    // The record is read afresh: the file is its master copy.
    DataFiles::ReadNumberFields(LowScoreFile, LowScore);
    if (Score < LowScore) {
        DataFiles::WriteNumberFile(LowScoreFile, Score);
        const Integer margin = LowScore - Score;
        os().messageBox(QStringLiteral("You Won! You beat the record by ") + Num::CStr(margin) +
                        QStringLiteral(" points!"));
        LowScore = Score;
    } else {
        os().messageBox(QStringLiteral("You Won! Unfortunately, you didn't set a new record"));
    }
}

void FrmZumbel::LoseGame()
{
    for (int i = 0; i < FrmZumbelControls::BowlCount; ++i) {
        ui().imgBowl(i).setVisible(true);
        ui().imgBowl(i).setPicture(ui().imgDonutBowl.picture());
    }
    os().messageBox(QStringLiteral("You lost!"));
}
