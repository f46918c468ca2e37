/*
 * Tests the game window's start-up through the GameTest fixture, mostly by calling startGame and
 * reading controls and game fields back. The tests cover the layout in twips for a 1024 by 768
 * screen, how UnitTwips follows the bottom line's position, and the one-second wait with the
 * timers off. They also check that a later activation resets the game, that the value labels take
 * palette roles, and that starting with no lives ends the game.
 */
#include "tests/GameFixture.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

namespace {

using namespace mdlMain;

class SetupTest : public GameTest
{
};

TEST_F(SetupTest, WorkedLayoutOfA1024By768Screen)
{
    startGame();
    FrmZumbelControls &c = ui();
    // 1024 by 768 pixels at 15 twips per pixel gives 15360 by 11520.
    EXPECT_FLOAT_EQ(game().Width(), 15360);
    EXPECT_FLOAT_EQ(game().Height(), 11520);
    EXPECT_FLOAT_EQ(game().Left(), 0);
    EXPECT_FLOAT_EQ(game().Top(), 0);
    // The bottom line sits three quarters down, at 8640 of 11520, and the strip below it is split
    // by the separator at 1920, one eighth of the width.
    EXPECT_FLOAT_EQ(c.lnBottom.Y1(), 8640);
    EXPECT_FLOAT_EQ(c.lnBottom.Y2(), 8640);
    EXPECT_FLOAT_EQ(c.lnBottom.X2(), 15360);
    EXPECT_FLOAT_EQ(c.lnSeperator.X1(), 1920);
    EXPECT_FLOAT_EQ(c.lnSeperator.Y1(), 8640);
    EXPECT_FLOAT_EQ(c.lnSeperator.Y2(), 11520);
    // The five bowls share the 13440 twips right of the separator, each 2688 wide: 1920 + 2688 *
    // i, with the last one ending at 15360.
    const float bowls[] = {1920, 4608, 7296, 9984, 12672};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(c.imgBowl(i).Left(), bowls[i]);
        EXPECT_FLOAT_EQ(c.imgBowl(i).Width(), 2688);
        EXPECT_FLOAT_EQ(c.imgBowl(i).Height(), 2688);
        EXPECT_FLOAT_EQ(c.imgBowl(i).Top(), 8640);
        EXPECT_FALSE(c.imgBowl(i).Visible());
    }
    EXPECT_FLOAT_EQ(c.imgBowl(4).Left() + c.imgBowl(4).Width(), 15360);
    for (int i = 0; i < 8; ++i) {
        // Eight object columns, each 1920 wide, span the whole 15360.
        EXPECT_FLOAT_EQ(c.imgObject(i).Left(), 1920.0f * static_cast<float>(i));
        EXPECT_FALSE(c.imgObject(i).Visible());
        EXPECT_FALSE(Objects(i).Active);
    }
    // 8784 is 144 below the bottom line, and 960 centres both labels in the left strip of 1920.
    EXPECT_FLOAT_EQ(c.lblScore.Top(), 8784);
    EXPECT_FLOAT_EQ(c.lblScore.Left() + c.lblScore.Width() / 2, 960);
    EXPECT_FLOAT_EQ(c.lblLowScoreLabel.Left() + c.lblLowScoreLabel.Width() / 2, 960);
    EXPECT_FLOAT_EQ(c.shpExplosion.Width(), 15360);
    EXPECT_FLOAT_EQ(c.shpExplosion.Height(), 8640);
    EXPECT_FALSE(c.shpExplosion.Visible());
    EXPECT_EQ(c.lblScore.Caption(), QStringLiteral("0"));
    EXPECT_EQ(c.lblLives.Caption(), QStringLiteral(" 3"));
    EXPECT_EQ(c.lblLowScore.Caption(), QStringLiteral("999"));
    EXPECT_EQ(game().Gravity, 10);
    EXPECT_TRUE(c.tmrMain.Enabled());
    EXPECT_TRUE(c.tmrSub.Enabled());
}

// UnitTwips is the bottom line's Y over 50. The first value uses the line's design Y of 7560,
// taken before the layout moves the line to 8640.
TEST_F(SetupTest, UnitTwipsComesFromTheLineBeforeTheLayout)
{
    startGame();
    EXPECT_EQ(game().UnitTwips, 151); // 7560 / 50 on a freshly built window
    // The player comes back to the game window from another window.
    frmSplash().Show();
    QTest::mouseClick(&game().window().client(), Qt::LeftButton, {}, QPoint(500, 300)); // the player clicks the game
    EXPECT_EQ(game().UnitTwips, 173);                                                   // round(8640 / 50)
}

TEST_F(SetupTest, WaitsASecondWithTimersOffThenStartsThem)
{
    bool timersOffDuringWait = true;
    // The fake's event hook runs during the start-up wait, and the flag stays true only if tmrMain
    // was off at every call.
    fake->onProcessEvents = [&] { timersOffDuringWait = timersOffDuringWait && !ui().tmrMain.Enabled(); };
    const std::uint32_t start = fake->clock;
    startGame();
    EXPECT_TRUE(timersOffDuringWait);
    EXPECT_EQ(fake->clock - start, 1000u);
    EXPECT_GE(fake->reseeds, 1);
}

TEST_F(SetupTest, ReactivationDiscardsTheGameInProgress)
{
    startGame();
    catchFruit(7);
    place(3, 100, 100);
    EXPECT_EQ(game().Score, 7);
    // Activation is called directly to show that it discards the score, the stage fruit, the
    // placed object and the bowls.
    game().Form_Activate();
    EXPECT_EQ(game().Score, 0);
    EXPECT_EQ(game().Lives, 3);
    EXPECT_EQ(game().StageFruit, 0);
    EXPECT_FALSE(Objects(3).Active);
    EXPECT_FALSE(ui().imgBowl(0).Visible());
}

// The value labels take the desktop's colours by role, each its own: a
// theme whose menu text differs from its button text shows the difference.
TEST_F(SetupTest, TheValueLabelsStandOnTheirSystemColours)
{
    const QPalette original = QApplication::palette();
    const QPalette originalMenu = QApplication::palette("QMenu");
    const QColor face(200, 201, 202), buttonText(10, 20, 30), menuText(40, 50, 60);
    QPalette palette = original;
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, buttonText);
    QApplication::setPalette(palette);
    QPalette menu = palette;
    menu.setColor(QPalette::Text, menuText);
    QApplication::setPalette(menu, "QMenu");
    // The window is unloaded so its labels are built again under the new palettes.
    game().Unload(); // built again with the theme's colours
    settle();
    startGame();
    const struct {
        Label &label;
        QColor back;
    } labels[] = {{ui().lblScore, menuText}, {ui().lblLowScore, menuText}, {ui().lblLives, buttonText}};
    for (const auto &l : labels) {
        EXPECT_EQ(l.label.ForeColor(), face);
        EXPECT_EQ(l.label.BackColor(), l.back);
    }
    // Both palettes are restored so later tests see the desktop's own colours.
    QApplication::setPalette(original);
    QApplication::setPalette(originalMenu, "QMenu");
}

TEST_F(SetupTest, NoLivesEndsTheGameBeforeTheFirstTickAndNothingRevivesIt)
{
    // startGame(0) starts the game with no lives, and settle lets the pending end run.
    startGame(0);
    settle();
    EXPECT_EQ(fake->messages, QStringList{QStringLiteral("You lost!")});
    EXPECT_FALSE(game().isLoaded());
    EXPECT_TRUE(frmSplash().isVisible());
}

} // namespace
