// Bowl filling: a new picture every five fruit, forty fruit a bowl, and the
// fifth full bowl wins.
#include "game/frmZumbel.h"

using namespace mdlMain;

namespace {

constexpr int FruitPerPicture = 5;
constexpr int FullStage = FrmZumbelControls::FullStage;
constexpr int LastBowl = FrmZumbelControls::LastBowl;

} // namespace

void FrmZumbel::FillBowl()
{
    StageFruit = StageFruit + 1;
    if (StageFruit == FruitPerPicture) {
        StageFruit = 0;
        BowlStage = BowlStage + 1;
    }
    // From here on a step that fails is skipped and the next one runs.
    PassOverErrors([this] {
        Image &bowl = ui().imgBowl(BowlsDone);
        bowl.setPicture(ui().stageImage(BowlStage).picture());
        if (BowlStage == 0)
            bowl.setVisible(true);
    });
    if (BowlStage != FullStage)
        return;
    if (BowlsDone < LastBowl) {
        BowlsDone = BowlsDone + 1;
        BowlStage = 0;
    } else if (BowlsDone == LastBowl) {
        PlayerWon = true;
        EndGame();
    }
}
