// The game window: its controls as designed, and the setup of a new game
// that runs every time the window becomes the active window.
#include "game/frmZumbel.h"

#include "toolkit/Program.h"
#include "toolkit/Screen.h"
#include "toolkit/Services.h"

using namespace mdlMain;

namespace {

// Design-time height of the bottom line. On the first activation UnitTwips comes from it: 7560 /
// 50 gives 151.
constexpr float DesignBottomY = 7560;
constexpr float DesignObjectSize = 855;
// Design columns are 840 apart, so slot 3 starts at 2520; layOutWindow replaces these lefts.
constexpr float DesignColumn = 840;
constexpr FontSpec ValueFont{13.5, true};
constexpr FontSpec CaptionFont{9.75, false};

// Sizes the label at the origin; its place is set later by layOutStatus.
void designLabel(Label &label, const QString &caption, FontSpec font, float width, float height)
{
    label.setCaption(caption);
    label.setFont(font);
    label.Move(0, 0, width, height);
}

// Text in the button-face colour (light grey) on a dark system colour, in
// a single-line box.
void designValueLabel(Label &label, float width, Qt::Alignment alignment, SystemColor back)
{
    designLabel(label, QString(), ValueFont, width, 375);
    label.setColors(systemColor(SystemColor::ButtonFace), systemColor(back));
    label.setBorder(true);
    label.setAlignment(alignment);
}

// Source images only lend their pictures, so they stay hidden.
void designSource(Image &image)
{
    image.setVisible(false);
    image.setStretch(true);
}

} // namespace

// Initializers follow declaration order; the macros emit one initializer, trailing comma included,
// for each kind and stage image, and imgDonutBowl closes the list.
FrmZumbelControls::FrmZumbelControls(ClientArea &area)
    : mnuOptions(area, QStringLiteral("Options")), mnuTroubleshoot(mnuOptions, QStringLiteral("Troubleshoot")),
      mnuResize(mnuOptions, QStringLiteral("Resize")), imgBowl(area), lnBottom(area), lnSeperator(area), lblScore(area),
      lblScoreLabel(area), lblLives(area), lblLivesLabel(area), lblLowScore(area), lblLowScoreLabel(area),
      imgObject(area), shpExplosion(area),
#define ZUMBEL_KIND_IMAGE(id, ...) img##id(area),
#define ZUMBEL_STAGE_IMAGE(id, file) img##id(area),
      ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_IMAGE) ZUMBEL_BOWL_STAGES(ZUMBEL_STAGE_IMAGE)
#undef ZUMBEL_KIND_IMAGE
#undef ZUMBEL_STAGE_IMAGE
          imgDonutBowl(area)
{
    // The main interval is also the physics time step: MoveObject multiplies gravity by 1/1000 s
    // per tick.
    tmrMain.setInterval(1);
    tmrSub.setInterval(1);
    // A check entry from the start: its mark says whether diagnostics are on.
    mnuTroubleshoot.setChecked(false);
    // Design coordinates; layOutWindow overwrites every endpoint except lnBottom's X1, which stays
    // 0.
    lnBottom.setX1(0);
    lnBottom.setY1(DesignBottomY);
    lnBottom.setX2(14160);
    lnBottom.setY2(DesignBottomY);
    lnSeperator.setX1(3960);
    lnSeperator.setY1(DesignBottomY);
    lnSeperator.setX2(3960);
    lnSeperator.setY2(9720);
    lnBottom.setAccessibleName(QStringLiteral("Bottom line"));
    lnSeperator.setAccessibleName(QStringLiteral("Status column edge"));
    // Bowls stay hidden until FillBowl shows the one being filled; their names count from 1.
    for (int i = 0; i < BowlCount; ++i) {
        imgBowl(i).setVisible(false);
        imgBowl(i).setStretch(true);
        imgBowl(i).setAccessibleName(QStringLiteral("Bowl ") + QString::number(i + 1));
    }
    for (int i = 0; i < SlotCount; ++i) {
        imgObject(i).Move(DesignColumn * static_cast<float>(i), 0, DesignObjectSize, DesignObjectSize);
        imgObject(i).setStretch(true);
    }
    // The explosion is resized by layOutWindow to cover the whole field.
    shpExplosion.setFillColor(QColor(255, 255, 0));
    shpExplosion.Move(1560, 1200, 1335, 1455);
    shpExplosion.setAccessibleName(QStringLiteral("Explosion"));
    designValueLabel(lblScore, 855, Qt::AlignHCenter, SystemColor::MenuText);
    designLabel(lblScoreLabel, QStringLiteral("Your Score"), CaptionFont, 1095, 255);
    // Lives is the only value label aligned left.
    designValueLabel(lblLives, 495, Qt::AlignLeft, SystemColor::ButtonText);
    designLabel(lblLivesLabel, QStringLiteral("Lives Left"), CaptionFont, 975, 255);
    designValueLabel(lblLowScore, 615, Qt::AlignHCenter, SystemColor::MenuText);
    designLabel(lblLowScoreLabel, QStringLiteral("Low Score"), CaptionFont, 1095, 255);
    lblLowScoreLabel.setAlignment(Qt::AlignHCenter);
    // The sourceImage indexes cover kinds, stages and the donut bowl, one image each.
    for (int i = 0; i < SourceCount; ++i)
        designSource(sourceImage(i));
}

// The pointer-to-member table is built from the same macro list as the members, so size index
// order matches declaration order.
Image &FrmZumbelControls::kindImage(int sizeIndex)
{
    static constexpr std::array<Image FrmZumbelControls::*, KindCount> kinds{
#define ZUMBEL_KIND_IMAGE(id, ...) &FrmZumbelControls::img##id,
        ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_IMAGE)
#undef ZUMBEL_KIND_IMAGE
    };
    // at() throws std::out_of_range for an index outside the table; a negative index becomes a
    // huge size_t and throws too.
    return this->*kinds.at(static_cast<std::size_t>(sizeIndex));
}

Image &FrmZumbelControls::stageImage(int stage)
{
    static constexpr std::array<Image FrmZumbelControls::*, StageCount> stages{
#define ZUMBEL_STAGE_IMAGE(id, file) &FrmZumbelControls::img##id,
        ZUMBEL_BOWL_STAGES(ZUMBEL_STAGE_IMAGE)
#undef ZUMBEL_STAGE_IMAGE
    };
    return this->*stages.at(static_cast<std::size_t>(stage));
}

// Maps a flat index to an image: below KindCount a kind, then stage index minus KindCount, and any
// index from KindCount + StageCount up gives the donut bowl.
Image &FrmZumbelControls::sourceImage(int index)
{
    if (index < KindCount)
        return kindImage(index);
    if (index < KindCount + StageCount)
        return stageImage(index - KindCount);
    return imgDonutBowl;
}

// ---------------------------------------------------------------------------

FrmZumbel &frmZumbel()
{
    return Program::form<FrmZumbel>();
}

WindowDesign FrmZumbel::design() const
{
    WindowDesign d;
    d.caption = QStringLiteral("Zumbel!");
    d.clientWidth = Screen::Width();
    // The client area is the screen minus the menu bar, so menu and field together fill the
    // screen.
    d.clientHeight = Screen::Height() - MenuBarTwips;
    d.background = Qt::white;
    d.frameless = true;
    d.controlBox = false;
    d.menuBarHeight = MenuBarTwips;
    d.fullScreen = true;
    d.inTaskBar = false;
    return d;
}

void FrmZumbel::createControls(ClientArea &area)
{
    // The base creates the controls first; only then is ui() usable.
    FormOf::createControls(area);
    FrmZumbelControls &c = ui();
    // The pictures and the bowl cursor belong to the run, not to one opening
    // of the window.
    for (int i = 0; i < KindCount; ++i)
        c.kindImage(i).setPicture(RunPictures::kind(i));
    for (int i = 0; i < FrmZumbelControls::StageCount; ++i)
        c.stageImage(i).setPicture(RunPictures::stage(i));
    c.imgDonutBowl.setPicture(RunPictures::donutBowl());
    // With the custom cursor set, MouseX and MouseY track its hot spot for catching.
    setMouseIcon(RunPictures::cursor());
    setMousePointer(CustomPointer);
    // The handlers capture this, so they call into this window's game state.
    c.tmrMain.onTimer([this] { tmrMain_Timer(); });
    c.tmrSub.onTimer([this] { tmrSub_Timer(); });
    c.mnuTroubleshoot.onClick([this] { mnuTroubleshoot_Click(); });
    c.mnuResize.onClick([this] { mnuResize_Click(); });
}

void FrmZumbel::stopTimers()
{
    ui().tmrMain.setEnabled(false);
    ui().tmrSub.setEnabled(false);
}

// Game setup: a whole new game, every time the window becomes active.
void FrmZumbel::Form_Activate()
{
    // Stopped first so no tick of an earlier game runs while this one is set up or during the wait
    // below.
    stopTimers();
    StageFruit = CurrentSlot = LaunchSpeedY = LaunchSpeedX = SpawnRoll = 0;
    Paused = false;
    KindRoll = BowlStage = BowlsDone = SubTicks = MainTicks = Score = 0;
    // Lives come from LivesSetting; a value of 0 ends the game at UpdateStatus below.
    Lives = LivesSetting;
    GameEnded = false;
    for (int i = 0; i < SlotCount; ++i) {
        Objects(i).SpeedY = 0;
        Objects(i).SpeedX = 0;
        Objects(i).Active = false;
        Objects(i).Rising = false;
        ui().imgObject(i).setVisible(false);
        ui().imgObject(i).setTop(0);
    }
    for (int i = 0; i < FrmZumbelControls::BowlCount; ++i)
        ui().imgBowl(i).setVisible(false);
    // The field is fifty units high; the line's place before this layout.
    UnitTwips = Num::CLng(ui().lnBottom.Y1() / 50.0);
    // Reseeded for each game.
    os().randomize();
    // Runs after UnitTwips is taken, since it moves the bottom line.
    layOutWindow();
    Paused = false;
    // CInt rounds 9.8 to 10; with UnitTwips 151, MoveObject's g is 1510 twips per second squared.
    Gravity = Num::CInt(9.8);
    // Needs the bottom line and separator placed by layOutWindow.
    layOutStatus();
    UpdateStatus();
    if (GameEnded)
        return; // a game without lives ended at once
    // A one-second pause before play; the checks after it catch a game ended while it lasted.
    PacedWait(1000);
    if (GameEnded || !isLoaded())
        return; // ended during the wait (the L key)
    // Play begins only once both timers run.
    ui().tmrMain.setEnabled(true);
    ui().tmrSub.setEnabled(true);
}

// The window over the whole screen: the field above the bottom line, the
// status column and the bowl row below it.
void FrmZumbel::layOutWindow()
{
    FrmZumbelControls &c = ui();
    setHeight(Screen::Height());
    setWidth(Screen::Width());
    setLeft(0);
    setTop(0);
    const float W = Width();
    const float H = Height();

    c.lnBottom.setX2(W);
    // Field takes the upper three quarters: a 768-pixel screen at 15 twips per pixel is 11520
    // high, so the line sits at 8640.
    c.lnBottom.setY1(3.0f / 4.0f * H);
    c.lnBottom.setY2(c.lnBottom.Y1());
    const float bottom = c.lnBottom.Y1();

    // The status column is the left eighth: 15360 wide gives 1920.
    c.lnSeperator.setX1(W / 8);
    c.lnSeperator.setX2(c.lnSeperator.X1());
    c.lnSeperator.setY1(bottom);
    c.lnSeperator.setY2(H);
    const float bowlsLeft = c.lnSeperator.X1();

    constexpr float Bowls = FrmZumbelControls::BowlCount;
    // Bowls share the rest equally as squares: (15360 - 1920) / 5 = 2688 each.
    c.imgBowl(0).Move(bowlsLeft, bottom, (W - bowlsLeft) / Bowls, (W - bowlsLeft) / Bowls);
    for (int i = 1; i < FrmZumbelControls::BowlCount; ++i) {
        Image &previous = c.imgBowl(i - 1);
        const float side = (W - bowlsLeft) / Bowls;
        // Each bowl starts at the right edge of the one before.
        c.imgBowl(i).Move(previous.Left() + previous.Width(), bottom, side, side);
    }

    // Left() is 0 here, so slot 0 starts at the window edge.
    c.imgObject(0).setLeft(Left());
    for (int i = 1; i < SlotCount; ++i)
        c.imgObject(i).setLeft(W / 8 + c.imgObject(i - 1).Left());

    c.shpExplosion.Move(0, 0, W, bottom);
    // Hidden until BombCaught flashes it.
    c.shpExplosion.setVisible(false);
}

// Value labels above their captions, centred in the status column.
void FrmZumbel::layOutStatus()
{
    FrmZumbelControls &c = ui();
    const float bottom = c.lnBottom.Y1();
    const float H = Height();
    // C is the centre of the status column, half the separator's x.
    const float C = c.lnSeperator.X1() / 2;
    const auto centre = [C](Label &label) { label.setLeft(C - label.Width() / 2); };

    // Gap above the stack is a twentieth of the status area: (11520 - 8640) / 20 = 144.
    c.lblScore.setTop(bottom + (H - bottom) / 20);
    centre(c.lblScore);
    centre(c.lblLives);
    // Each label's top is the bottom of the one above: score, caption, lives, caption, low score,
    // caption.
    c.lblScoreLabel.setTop(c.lblScore.Top() + c.lblScore.Height());
    c.lblLives.setTop(c.lblScoreLabel.Top() + c.lblScoreLabel.Height());
    c.lblLivesLabel.setTop(c.lblLives.Top() + c.lblLives.Height());
    centre(c.lblScoreLabel);
    centre(c.lblLivesLabel);
    centre(c.lblLowScore);
    c.lblLowScore.setTop(c.lblLivesLabel.Top() + c.lblLivesLabel.Height());
    centre(c.lblLowScoreLabel);
    c.lblLowScoreLabel.setTop(c.lblLowScore.Top() + c.lblLowScore.Height());
    // The low score shown is the value held at activation; WinGame's new record appears at the
    // next activation.
    c.lblLowScore.setCaption(Num::CStr(LowScore));
}
