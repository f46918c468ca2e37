/*
 * Tests how a game ends and what the game window's keys and menu items do, through GameTest's
 * fake, which records message boxes and lets a test act inside a box or inside a wait through its
 * hooks. EndOfGameTest ends won games against the record file and checks the message, the file,
 * LowScore and the return to the splash form. KeysTest sends key codes straight to Form_KeyDown,
 * including during the one-second setup wait, and covers the troubleshoot counters and the resize
 * tool.
 */
#include "tests/GameFixture.h"

#include "tools/frmSizing.h"

#include <QTest>

namespace {

using namespace mdlMain;

// Ends a game by setting Score and PlayerWon and then calling EndGame, followed by settle() before
// any checks.
class EndOfGameTest : public GameTest
{
protected:
    // Ends a won game with the given score.
    void win(int score)
    {
        startGame();
        game().Score = score;
        PlayerWon = true;
        game().EndGame();
        settle();
    }
};

TEST_F(EndOfGameTest, AWonGameAgainstTheRecord)
{
    struct Case {
        QByteArray recordFile;
        int score;
        QString message;
        QByteArray fileAfter;
        int lowScoreAfter;
    };
    // The record comes from the file at the end of the game, not from LowScore: 999 against 250 is
    // a new record by 749, 251 by 1, an equal score is no record, and a file changed to 50 wins
    // over the 999 held in LowScore.
    const Case cases[] = {
        {"999\r\n", 250, QStringLiteral("You Won! You beat the record by 749 points!"), "250\r\n", 250},
        {"251\r\n", 250, QStringLiteral("You Won! You beat the record by 1 points!"), "250\r\n", 250},
        {"250\r\n", 250, QStringLiteral("You Won! Unfortunately, you didn't set a new record"), "250\r\n", 250},
        // Changed by hand during the run: the file is the master copy.
        {"50\r\n", 250, QStringLiteral("You Won! Unfortunately, you didn't set a new record"), "50\r\n", 50},
    };
    for (const Case &c : cases) {
        // Set to 999 each round so only the file can produce the expected record.
        LowScore = 999;
        fake->messages.clear();
        writeFile(QStringLiteral("Files/LowScore"), c.recordFile);
        win(c.score);
        EXPECT_EQ(fake->messages, QStringList{c.message}) << c.score;
        EXPECT_EQ(readFile(QStringLiteral("Files/LowScore")), c.fileAfter);
        EXPECT_EQ(LowScore, c.lowScoreAfter);
        EXPECT_FALSE(game().isLoaded());
        EXPECT_TRUE(frmSplash().isVisible());
        EXPECT_EQ(Form::active(), &frmSplash());
    }
}

TEST_F(EndOfGameTest, ALostGameShowsFiveDonutBowlsWhileItsMessageIsOpen)
{
    startGame();
    catchFruit(45); // one full bowl and one started
    bool donuts = false;
    // Runs while the loss message is open; this->donuts() reaches the fixture's picture, shadowed
    // here by the local flag.
    fake->onMessage = [&](const QString &) {
        donuts = true;
        for (int i = 0; i < 5; ++i)
            donuts = donuts && ui().imgBowl(i).Visible() && ui().imgBowl(i).picture().sameAs(this->donuts());
    };
    PlayerWon = false;
    game().EndGame();
    EXPECT_TRUE(donuts);
    EXPECT_EQ(fake->messages.last(), QStringLiteral("You lost!"));
}

// The checks run inside the message: both timers must already be off, and a second EndGame called
// there must add no second message.
TEST_F(EndOfGameTest, NothingGoesOnBehindTheMessageAndAGameEndsOnce)
{
    startGame();
    bool timersStopped = false;
    fake->onMessage = [&](const QString &) {
        timersStopped = !ui().tmrMain.Enabled() && !ui().tmrSub.Enabled();
        game().EndGame(); // a second end while the box is open
    };
    PlayerWon = false;
    game().EndGame();
    EXPECT_TRUE(timersStopped);
    EXPECT_EQ(fake->messages.size(), 1);
}

// After a game, the splash's start button opens a fresh one: Score back to 0, UnitTwips 151, while
// the pictures loaded for this run are kept.
TEST_F(EndOfGameTest, TheNextShowStartsAFreshGame)
{
    startGame();
    catchFruit(3);
    game().EndGame();
    settle();
    frmSplash().ui().cmdStartGame.click();
    EXPECT_TRUE(gameOpen());
    EXPECT_EQ(game().Score, 0);
    EXPECT_EQ(game().UnitTwips, 151);
    EXPECT_TRUE(ui().imgApple.picture().sameAs(source(0))); // the run's pictures stay
}

class KeysTest : public GameTest
{
protected:
    // Sends the key code with a shift state of 0 straight to the form's handler.
    void press(int key) { game().Form_KeyDown(key, 0); }
};

// P flips Paused and the main timer while the sub timer keeps running.
TEST_F(KeysTest, PauseTogglesTheMainTimerOnly)
{
    startGame();
    press('P');
    EXPECT_FALSE(ui().tmrMain.Enabled());
    EXPECT_TRUE(ui().tmrSub.Enabled());
    EXPECT_TRUE(game().Paused);
    press('P');
    EXPECT_TRUE(ui().tmrMain.Enabled());
    EXPECT_FALSE(game().Paused);
}

// Q shows the tick counters, still 0, and P sets Paused, yet the setup enables the main timer
// afterwards; the next P then only clears Paused and the one after stops the timer.
TEST_F(KeysTest, KeysDuringTheSetupWait)
{
    // P and Q pressed during the one-second wait.
    bool pressed = false;
    fake->onProcessEvents = [&] {
        // Acts once, and only after the game form has loaded.
        if (pressed || !game().isLoaded())
            return;
        pressed = true;
        press('Q');
        press('P');
    };
    startGame();
    EXPECT_EQ(fake->messages, QStringList{QStringLiteral("Main: 0, Sub: 0")});
    EXPECT_TRUE(ui().tmrMain.Enabled()); // the setup still starts the timer
    EXPECT_TRUE(game().Paused);
    fake->onProcessEvents = nullptr;
    press('P'); // only clears Paused
    EXPECT_TRUE(ui().tmrMain.Enabled());
    EXPECT_FALSE(game().Paused);
    press('P');
    EXPECT_FALSE(ui().tmrMain.Enabled());
}

// C does nothing until CheatActive is set; once set, two presses still end at the last bowl,
// BowlsDone 4 and BowlStage 1, with the first four bowls full.
TEST_F(KeysTest, TheCheatJumpsToTheLastBowlOnlyWhenSwitchedOn)
{
    startGame();
    press('C');
    EXPECT_EQ(game().BowlsDone, 0);
    EXPECT_FALSE(ui().imgBowl(4).Visible());
    CheatActive = true;
    press('C');
    press('C');
    EXPECT_EQ(game().BowlsDone, 4);
    EXPECT_EQ(game().BowlStage, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ui().imgBowl(i).picture().sameAs(stage(8)));
    EXPECT_TRUE(ui().imgBowl(4).Visible());
    catchFruit(1);
    EXPECT_TRUE(ui().imgBowl(4).picture().sameAs(stage(1)));
    catchFruit(33);
    EXPECT_TRUE(gameOpen());
    catchFruit(1); // seven stage changes of five fruit: won at the 35th
    EXPECT_FALSE(gameOpen());
    EXPECT_TRUE(fake->messages.last().startsWith(QStringLiteral("You Won!")));
}

// L ends the game as a loss even with PlayerWon set from before, and the record file keeps its
// 999.
TEST_F(KeysTest, GivingUpIsALossEvenAfterAnEarlierWin)
{
    startGame();
    PlayerWon = true;
    game().Score = 3;
    press('L');
    settle();
    EXPECT_EQ(fake->messages, QStringList{QStringLiteral("You lost!")});
    EXPECT_EQ(readFile(QStringLiteral("Files/LowScore")), QByteArray("999\r\n"));
    EXPECT_FALSE(game().isLoaded());
}

// L pressed during the setup wait ends the game, so it is closed after settle with only the loss
// message shown.
TEST_F(KeysTest, GivingUpDuringTheSetupWaitStartsNoTimers)
{
    bool pressed = false;
    fake->onProcessEvents = [&] {
        if (!pressed && game().isLoaded()) {
            pressed = true;
            press('L');
        }
    };
    startGame();
    settle();
    EXPECT_FALSE(game().isLoaded());
    EXPECT_EQ(fake->messages, QStringList{QStringLiteral("You lost!")});
}

// Esc (27) ends the program by throwing ProgramEnded; the record file is unchanged and no Lives
// file is written.
TEST_F(KeysTest, EscEndsTheProgramWritingNothing)
{
    startGame();
    const QByteArray before = readFile(QStringLiteral("Files/LowScore"));
    EXPECT_THROW(press(27), ProgramEnded);
    EXPECT_EQ(readFile(QStringLiteral("Files/LowScore")), before);
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("<missing>"));
}

// Across these three keys exactly one message box appears, and it is empty.
TEST_F(KeysTest, OtherKeysAndTheEmptyMessage)
{
    startGame();
    press('M');
    press('X');
    press('1');
    EXPECT_EQ(fake->messages, QStringList{QString()});
}

// With troubleshooting on, five main ticks and 1500 sub ticks give a single message holding the
// counts at the thousandth sub tick; the ticks after it show nothing more.
TEST_F(KeysTest, DiagnosticsOnceAtTheThousandthSubTick)
{
    startGame();
    game().mnuTroubleshoot_Click();
    EXPECT_TRUE(TroubleshootOn);
    EXPECT_TRUE(ui().mnuTroubleshoot.Checked());
    for (int i = 0; i < 5; ++i)
        game().tmrMain_Timer();
    for (int i = 0; i < 1500; ++i)
        game().tmrSub_Timer();
    EXPECT_EQ(fake->messages, QStringList{QStringLiteral("Main: 5, Sub: 1000")});
    game().mnuTroubleshoot_Click();
    EXPECT_FALSE(TroubleshootOn);
    EXPECT_FALSE(ui().mnuTroubleshoot.Checked());
}

// Resize stops the main timer only and opens the sizing tool; both clicking the game window and
// closing the tool hand activation back to the game, and each time a new game starts with Score 0
// and the main timer running.
TEST_F(KeysTest, ResizeStopsTheGameAndComingBackStartsANewOne)
{
    startGame();
    catchFruit(4);
    game().mnuResize_Click();
    EXPECT_FALSE(ui().tmrMain.Enabled());
    EXPECT_TRUE(ui().tmrSub.Enabled());
    EXPECT_TRUE(frmSizing().isVisible());
    EXPECT_EQ(Form::active(), &frmSizing());
    // The player clicks the game window at once.
    QTest::mouseClick(&game().window().client(), Qt::LeftButton, {}, QPoint(500, 300));
    EXPECT_EQ(game().Score, 0);
    EXPECT_TRUE(ui().tmrMain.Enabled());

    // Closing the tool hands the activation back to the game: a new game.
    catchFruit(2);
    game().mnuResize_Click();
    frmSizing().ui().Command1.click();
    EXPECT_EQ(Form::active(), &game());
    EXPECT_EQ(game().Score, 0);
    EXPECT_TRUE(ui().tmrMain.Enabled());
}

} // namespace
