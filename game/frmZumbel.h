#pragma once

#include "core/Catalogue.h"
#include "core/RunPictures.h"
#include "core/mdlMain.h"
#include "toolkit/Form.h"

#include <array>
#include <memory>
#include <vector>

// The game window's controls, in drawing order: what comes later is drawn
// over what comes earlier.
struct FrmZumbelControls {
    explicit FrmZumbelControls(ClientArea &area);

    Timer tmrMain;
    Timer tmrSub;
    Menu mnuOptions;
    Menu mnuTroubleshoot;
    Menu mnuResize;
    static constexpr int BowlCount = 5; // the fifth full bowl wins
    static constexpr int LastBowl = BowlCount - 1;
    ControlArray<Image, BowlCount> imgBowl;
    Line lnBottom;
    Line lnSeperator;
    Label lblScore, lblScoreLabel, lblLives, lblLivesLabel, lblLowScore, lblLowScoreLabel;
    ControlArray<Image, mdlMain::SlotCount> imgObject;
    Shape shpExplosion;

    // Source images: never shown, they hold the run's pictures (every
    // opening of the window takes them from the run's store). One for each
    // kind (imgApple .. imgBomb), one for each bowl stage (imgEmptyBowl,
    // img1Fruit .. img7Fruit, imgFullBowl), and the donuts.
#define ZUMBEL_KIND_IMAGE(id, ...) Image img##id;
#define ZUMBEL_STAGE_IMAGE(id, file) Image img##id;
    ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_IMAGE)
    ZUMBEL_BOWL_STAGES(ZUMBEL_STAGE_IMAGE)
#undef ZUMBEL_KIND_IMAGE
#undef ZUMBEL_STAGE_IMAGE
    Image imgDonutBowl;

    // The source image of each kind, by size index.
    Image &kindImage(int sizeIndex);
    // The bowl picture of each stage: 0 empty, 1 to 7 fruit, 8 full.
    static constexpr int StageCount = RunPictures::StageCount;
    static constexpr int FullStage = RunPictures::FullStage;
    Image &stageImage(int stage);
    static constexpr int SourceCount = mdlMain::KindCount + StageCount + 1;
    Image &sourceImage(int index); // the kinds, then the stages, then the donuts
};

// The game window. Every activation sets up a new game; the main timer
// drives it; catching, bowls, bombs, spawning, motion, the end of a game and
// the keys each have a source file of their own.
class FrmZumbel : public FormOf<FrmZumbelControls>
{
public:
    // Per-game state.
    Long UnitTwips;      // twips per distance unit: the field is fifty units high
    Integer CurrentSlot; // the slot the main tick works on
    Integer LaunchSpeedY;
    Integer LaunchSpeedX;
    Integer SpawnRoll;
    bool Paused = false;
    Integer KindRoll;
    Integer Gravity;
    Integer StageFruit; // fruit toward the next bowl picture
    Integer BowlStage;  // picture of the bowl being filled: 0 empty .. 8 full
    Integer BowlsDone;  // completed bowls; the index of the bowl being filled
    Integer MainTicks;
    Integer SubTicks;
    // The tick counters only feed the diagnostics; they stop here.
    static constexpr int CounterLimit = 32767;
    Integer Score;
    Integer Lives;
    // This game has ended: nothing of it may run on or touch the window.
    bool GameEnded = false;

    // Setup.
    void Form_Activate() override;
    // Main tick.
    void tmrMain_Timer();
    void FruitLost();
    // Cursor and catching.
    Long MouseX();
    Long MouseY();
    void CheckCatch();
    // Bowls, bombs and status.
    void FillBowl();
    void BombCaught();
    void UpdateStatus();
    // Spawning and motion.
    void TrySpawn();
    void RollKind();
    void LaunchObject();
    void ApplyKind(int sizeIndex);
    void MoveObject();
    // End of game.
    void EndGame();
    void WinGame();
    void LoseGame();
    // Keys, menu and diagnostics.
    void Form_KeyDown(int keyCode, int shift) override;
    void tmrSub_Timer();
    void mnuTroubleshoot_Click();
    void mnuResize_Click();

    static constexpr int MenuBarTwips = 443; // the client area starts this far below the top

protected:
    WindowDesign design() const override;
    void createControls(ClientArea &area) override;

private:
    FallingObject &slot() { return mdlMain::Objects(CurrentSlot); }
    Image &slotImage() { return ui().imgObject(CurrentSlot); }
    void layOutWindow();
    void layOutStatus();
    void stopTimers();
    QString diagnostics() const;
};

FrmZumbel &frmZumbel();
