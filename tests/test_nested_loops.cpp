// Unloading inside nested event loops (a message box, the paced wait) and
// close requests from the window manager, with the real loops running.
#include "frontend/frmLoading.h"
#include "tests/GameFixture.h"
#include "tests/RealLoopServices.h"
#include "tools/frmSizing.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTest>

namespace {

using namespace mdlMain;

class NestedLoopTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        auto services = std::make_unique<RealLoopServices>();
        loops = services.get();
        fake = services.get();
        setServices(std::move(services));
    }

    // Watches the game window as it is now: it must outlive every handler
    // and nested loop that was running when it was unloaded.
    void watchGameWindow()
    {
        window = &game().window();
        loops->afterLoop = [this] {
            if (!window && Program::handlerDepth() > 0)
                destroyedTooEarly = true;
        };
    }

    // The L key as the window system delivers it.
    void postKeyL() { QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier)); }

    // The game ended, the window stayed until the handlers were done, and
    // goes once control is back in the event loop.
    void expectEndedAndDisposed()
    {
        EXPECT_FALSE(destroyedTooEarly);
        EXPECT_FALSE(game().isLoaded());
        EXPECT_TRUE(frmSplash().isVisible());
        EXPECT_EQ(Program::handlerDepth(), 0);
        EXPECT_EQ(Program::awaitingDisposal(), 0);
        settle();
        EXPECT_TRUE(window.isNull());
    }

    RealLoopServices *loops = nullptr;
    QPointer<QWidget> window;
    bool destroyedTooEarly = false;
};

TEST_F(NestedLoopTest, TheGameEndsBehindTheDiagnosticsBox)
{
    startGame(1);
    ui().tmrMain.setEnabled(false); // the test gives the ticks itself
    ui().tmrSub.setEnabled(false);
    watchGameWindow();
    TroubleshootOn = true;
    game().SubTicks = 999;
    cursorAt(200, 200);
    place(0, 2500, 2100, 900, true); // a bomb under the cursor, the last life
    loops->whileOpen = [this](const QString &text) {
        if (text.startsWith(QStringLiteral("Main:")) && !game().GameEnded)
            ui().tmrMain.tick(); // the game runs on behind the box
    };
    Timer &sub = ui().tmrSub;
    sub.tick(); // the thousandth tick opens the box
    EXPECT_EQ(fake->messages, (QStringList{QStringLiteral("Main: 0, Sub: 1000"), QStringLiteral("You lost!")}));
    expectEndedAndDisposed();
}

TEST_F(NestedLoopTest, TheGameEndsDuringABombFlash)
{
    startGame(2);
    ui().tmrMain.setEnabled(false);
    ui().tmrSub.setEnabled(false);
    watchGameWindow();
    cursorAt(200, 200);
    place(0, 2500, 2100, 900, true);
    bool pressed = false;
    fake->onProcessEvents = [&] {
        if (!pressed && game().Lives == 1) {
            pressed = true;
            postKeyL(); // the player gives up while the field flashes
        }
    };
    ui().tmrMain.tick();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(fake->messages, QStringList{QStringLiteral("You lost!")});
    expectEndedAndDisposed();
}

TEST_F(NestedLoopTest, GivingUpDuringTheSetupOfAGameStartedByComingBackFromTheSizingTool)
{
    startGame();
    game().mnuResize_Click();
    QCoreApplication::processEvents();
    watchGameWindow();
    bool pressed = false;
    fake->onProcessEvents = [&] {
        if (!pressed && Form::active() == &game()) {
            pressed = true;
            postKeyL();
        }
    };
    QTest::mouseClick(&game().window().client(), Qt::LeftButton, {}, QPoint(500, 300)); // the player clicks the game
    EXPECT_TRUE(pressed);
    EXPECT_EQ(fake->messages, QStringList{QStringLiteral("You lost!")});
    EXPECT_FALSE(game().isLoaded());
    expectEndedAndDisposed();
}

TEST_F(NestedLoopTest, NothingUnloadedGoesBeforeTheOutermostHandlerEnds)
{
    startGame();
    ui().tmrMain.setEnabled(false);
    ui().tmrSub.setEnabled(false);
    watchGameWindow();
    int depthAtUnload = -1;
    loops->whileOpen = [&](const QString &text) {
        if (!text.startsWith(QStringLiteral("Main:")))
            return;
        game().EndGame(); // the Q box stays open over the end of the game
        depthAtUnload = Program::handlerDepth();
        EXPECT_EQ(Program::awaitingDisposal(), 1);
    };
    Program::Dispatch([this] { game().Form_KeyDown('Q', 0); });
    EXPECT_GE(depthAtUnload, 2); // the key's handler and the box's loop
    expectEndedAndDisposed();
}

// The window manager's focus after a message box closes, as openbox moves
// it once the sizing tool has been open: the game window, the splash under
// it for a moment, the game window again.
TEST_F(NestedLoopTest, TheQBoxClosingAfterTheSizingToolStartsNoNewGame)
{
    frmSplash().Show();
    startGame();
    game().mnuResize_Click();
    frmSizing().ui().Command1.click(); // back on the game: a new game
    EXPECT_EQ(Form::active(), &game());
    catchFruit(3);
    bool detoured = false;
    loops->afterLoop = [&] {
        if (detoured || fake->messages.isEmpty())
            return; // not the Q box
        detoured = true;
        for (Form *form : std::initializer_list<Form *>{&frmSplash(), &game(), &frmSplash(), &game()})
            QApplication::setActiveWindow(&form->window());
    };
    Program::Dispatch([this] { game().Form_KeyDown('Q', 0); });
    EXPECT_TRUE(detoured);
    EXPECT_EQ(Form::active(), &game());
    EXPECT_EQ(game().Score, 3);
    EXPECT_TRUE(ui().tmrMain.Enabled());
}

// --- Close requests from the window manager -------------------------------

TEST_F(NestedLoopTest, TheGameWindowIgnoresCloseRequests)
{
    startGame();
    catchFruit(3);
    QCloseEvent request;
    QCoreApplication::sendEvent(&game().window(), &request);
    EXPECT_TRUE(game().isVisible());
    EXPECT_FALSE(game().GameEnded);
    EXPECT_EQ(game().Score, 3);
    EXPECT_TRUE(ui().tmrMain.Enabled());
    EXPECT_TRUE(fake->messages.isEmpty());
}

TEST_F(NestedLoopTest, AWindowWithAControlBoxClosesOnRequest)
{
    startGame();
    game().mnuResize_Click();
    ASSERT_TRUE(frmSizing().isVisible());
    QCloseEvent request;
    QCoreApplication::sendEvent(&frmSizing().window(), &request);
    EXPECT_FALSE(frmSizing().isLoaded());
    EXPECT_EQ(Form::active(), &game()); // a new game in the window below
}

TEST_F(NestedLoopTest, TheGameWindowTellsTheWindowManagerItHasNoButtons)
{
    const Qt::WindowFlags flags = game().window().windowFlags();
    EXPECT_FALSE(game().hasControlBox());
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags.testFlag(button));
    EXPECT_TRUE(frmSplash().hasControlBox());
}

} // namespace
