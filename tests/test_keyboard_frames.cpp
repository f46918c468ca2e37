#include "frontend/frmSplash.h"
#include "frontend/frmTutorialObject.h"
#include "frontend/frmTutorialWelcome.h"
#include "game/frmZumbel.h"
#include "tests/Fixture.h"
#include "toolkit/ActiveWindow.h"
#include "toolkit/Form.h"
#include "toolkit/MessageBox.h"
#include "toolkit/WindowSystem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <vector>

namespace {

// A window whose controls were made in another order than their TabIndex,
// with a label first and one button hidden.
struct OrderControls {
    explicit OrderControls(ClientArea &area) : label(area), late(area), first(area), text(area), hidden(area)
    {
        late.setTabIndex(3);
        first.setTabIndex(1);
        text.setTabIndex(2);
        hidden.setTabIndex(4);
        hidden.setVisible(false);
    }
    Label label;
    CommandButton late;
    CommandButton first;
    TextBox text;
    CommandButton hidden;
};

class OrderForm : public FormOf<OrderControls>
{
public:
    int clicks = 0;
    std::vector<int> keys;

protected:
    WindowDesign design() const override { return WindowDesign{QStringLiteral("Order"), 3000, 2000, {}, true, false}; }
    void createControls(ClientArea &area) override
    {
        FormOf::createControls(area);
        ui().first.onClick([this] { ++clicks; });
    }
    void Form_KeyDown(int keyCode, int /*shift*/) override { keys.push_back(keyCode); }
};

class KeyboardTest : public ProgramTest
{
protected:
    static QWidget *focused(Form &form) { return form.window().focusWidget(); }
    // A key pressed where the keyboard is: the window's focused control,
    // or the window itself when none has the focus.
    static void press(Form &form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = focused(form) ? focused(form) : &form.window();
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &up);
    }
    // The stops that Tab (or Shift+Tab) visits from the first focus on,
    // until it comes back to where it started.
    static std::vector<QWidget *> walk(Form &form, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        std::vector<QWidget *> stops{focused(form)};
        for (int i = 0; i < 10; ++i) {
            press(form, Qt::Key_Tab, modifiers);
            if (focused(form) == stops.front())
                return stops;
            stops.push_back(focused(form));
        }
        return stops; // no way back: the walk is wrong
    }
};

TEST_F(KeyboardTest, TheSplashOpensWithTheFocusOnStartGameAndTabsInItsOrder)
{
    frmSplash().Show();
    FrmSplashControls &c = frmSplash().ui();
    EXPECT_EQ(focused(frmSplash()), c.cmdStartGame.widget());
    const std::vector<QWidget *> forward{c.cmdStartGame.widget(), c.cmdTutorial.widget(), c.cmdOptions.widget(),
                                         c.cmdExit.widget(), c.cmdAbout.widget()};
    EXPECT_EQ(walk(frmSplash()), forward);
    const std::vector<QWidget *> backward{c.cmdStartGame.widget(), c.cmdAbout.widget(), c.cmdExit.widget(),
                                          c.cmdOptions.widget(), c.cmdTutorial.widget()};
    EXPECT_EQ(walk(frmSplash(), Qt::ShiftModifier), backward);
}

TEST_F(KeyboardTest, PagesWithALabelFirstOpenWithTheFocusOnTheirButton)
{
    frmTutorialWelcome().Show();
    EXPECT_EQ(focused(frmTutorialWelcome()), frmTutorialWelcome().ui().cmdNext.widget());
    // The only stop: Tab stays on it, the window itself is none.
    EXPECT_EQ(walk(frmTutorialWelcome()), std::vector<QWidget *>{frmTutorialWelcome().ui().cmdNext.widget()});
}

TEST_F(KeyboardTest, TabFollowsTabIndexNotTheOrderOfMakingAndSkipsHiddenControls)
{
    OrderForm &form = Program::form<OrderForm>();
    form.Show();
    OrderControls &c = form.ui();
    EXPECT_EQ(walk(form), (std::vector<QWidget *>{c.first.widget(), c.text.widget(), c.late.widget()}));
    // Shown again later, the stop is where the player left it.
    press(form, Qt::Key_Tab);
    form.Show();
    EXPECT_EQ(focused(form), c.text.widget());
}

TEST_F(KeyboardTest, ReturnPressesTheFocusedButton)
{
    OrderForm &form = Program::form<OrderForm>();
    form.Show();
    press(form, Qt::Key_Return);
    press(form, Qt::Key_Enter, Qt::KeypadModifier);
    press(form, Qt::Key_Space);
    EXPECT_EQ(form.clicks, 3);
    EXPECT_TRUE(form.keys.empty()); // the button took them

    // On the tutorial's first page Return goes on to the second.
    frmTutorialWelcome().Show();
    press(frmTutorialWelcome(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(frmTutorialWelcome().isLoaded());
    EXPECT_TRUE(frmTutorialObject().isVisible());
    EXPECT_EQ(focused(frmTutorialObject()), frmTutorialObject().ui().cmdNext.widget());
}

TEST_F(KeyboardTest, TheGameWindowTakesItsKeysItselfHavingNoControlThatTakesThem)
{
    mdlMain::LivesSetting = 3;
    frmZumbel().Show();
    QWidget *window = &frmZumbel().window();
    EXPECT_EQ(focused(frmZumbel()), window);
    const bool paused = frmZumbel().Paused;
    press(frmZumbel(), Qt::Key_P);
    EXPECT_NE(frmZumbel().Paused, paused);
    press(frmZumbel(), Qt::Key_Tab);
    EXPECT_EQ(focused(frmZumbel()), window);
}

// --- The menu bar's menu mode ------------------------------------------------

// The game window, active, with the keyboard.
class MenuModeTest : public KeyboardTest
{
protected:
    void SetUp() override
    {
        KeyboardTest::SetUp();
        mdlMain::LivesSetting = 3;
        frmZumbel().Show();
        QApplication::setActiveWindow(&frmZumbel().window());
    }
    static FrmZumbel &game() { return frmZumbel(); }
    static QMenuBar &menuBar() { return *game().window().menuBar(); }
    // The menu bar has the keyboard with an entry marked.
    static bool inMenuMode() { return menuBar().hasFocus() && menuBar().activeAction() != nullptr; }
    // Where the window system delivers a key: an open menu, else the
    // window's focus.
    static void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            QKeyEvent down(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(menu, &down);
            return;
        }
        press(game(), key, modifiers);
    }
    static void enterMenuMode(Qt::Key how) { key(how, how == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier); }

    // Whether an Esc pressed now reaches the game window's own key
    // handling, which quits on it. It is held back there: the end of the
    // program must not unwind through the window system's event delivery.
    static bool escReachesTheGame()
    {
        struct Catcher : QObject {
            bool caught = false;
            bool eventFilter(QObject *, QEvent *event) override
            {
                const bool esc =
                    event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
                caught |= esc;
                return esc;
            }
        } catcher;
        game().window().installEventFilter(&catcher);
        key(Qt::Key_Escape);
        game().window().removeEventFilter(&catcher);
        return catcher.caught;
    }
};

TEST_F(MenuModeTest, AltOrF10EntersMenuModeTheFirstEscLeavesItTheNextQuits)
{
    for (const Qt::Key how : {Qt::Key_Alt, Qt::Key_F10}) {
        enterMenuMode(how);
        EXPECT_TRUE(inMenuMode()) << how;
        key(Qt::Key_Escape);
        EXPECT_FALSE(inMenuMode()) << how;
        EXPECT_EQ(focused(game()), &game().window()) << how;
        // The game's keys work on; F10 again leaves menu mode as well.
        enterMenuMode(how);
        key(Qt::Key_P);
        EXPECT_TRUE(game().Paused) << how;
        key(Qt::Key_P);
        enterMenuMode(how);
        EXPECT_FALSE(inMenuMode()) << how;
    }
    EXPECT_TRUE(escReachesTheGame());
}

TEST_F(MenuModeTest, AClickOnTheFieldLeavesMenuMode)
{
    enterMenuMode(Qt::Key_Alt);
    ASSERT_TRUE(inMenuMode());
    QTest::mouseClick(&game().window().client(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 300));
    EXPECT_FALSE(inMenuMode());
    EXPECT_TRUE(escReachesTheGame());
}

TEST_F(MenuModeTest, AnEntryChosenFromTheKeyboardGivesTheKeyboardBack)
{
    enterMenuMode(Qt::Key_F10);
    key(Qt::Key_Down); // opens "Options" on "Troubleshoot"
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    key(Qt::Key_Return);
    EXPECT_TRUE(mdlMain::TroubleshootOn);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(inMenuMode());
    EXPECT_TRUE(escReachesTheGame());
}

// A message box opened while the menu bar is in menu mode (the Q or M key
// there reaches the game window): when it closes, the game window has its
// own keys back, and Esc quits.
TEST_F(MenuModeTest, AfterABoxOpenedInMenuModeTheGameHasItsKeysBack)
{
    for (const Qt::Key how : {Qt::Key_Alt, Qt::Key_F10, Qt::Key_Down}) {
        enterMenuMode(how == Qt::Key_Alt ? Qt::Key_Alt : Qt::Key_F10);
        ASSERT_TRUE(inMenuMode()) << how;
        if (how == Qt::Key_Down) { // the Options menu open, as a timer's box may find it
            key(Qt::Key_Down);
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        }
        const std::unique_ptr<QMessageBox> box = makeMessageBox(QMessageBox::NoIcon, QStringLiteral("Main: 0, Sub: 0"));
        QTimer::singleShot(0, box.get(), [&box] { box->done(0); }); // the player presses Return
        box->exec();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &game().window()) << how;
        EXPECT_FALSE(inMenuMode()) << how;
        EXPECT_EQ(focused(game()), &game().window()) << how;
        EXPECT_TRUE(escReachesTheGame()) << how;
    }
}

// --- What the window manager is told and tells ------------------------------

class WindowManagerTest : public ProgramTest
{
};

TEST_F(WindowManagerTest, ATutorialPageIsCentredByItsOuterSizeBeforeItIsFirstShown)
{
    fake->frame = QMargins(1, 20, 1, 5); // left, top, right, bottom in pixels
    FrmTutorialWelcome &page = frmTutorialWelcome();
    page.Load();
    ASSERT_FALSE(page.isVisible());
    // Client 393 x 233 pixels at 15 twips per pixel, with the frame 395 x 258.
    EXPECT_FLOAT_EQ(page.Width(), 395 * 15);
    EXPECT_FLOAT_EQ(page.Height(), 258 * 15);
    // The screen is 1024 x 768 pixels: 629 pixels of room beside the frame,
    // halved in twips toward zero; 255 pixels above and below.
    EXPECT_FLOAT_EQ(page.Left(), 629 * 15 / 2);
    EXPECT_FLOAT_EQ(page.Top(), 255 * 15);
    EXPECT_EQ(page.window().geometry(), QRect(315, 275, 393, 233)); // inside the frame
}

TEST_F(WindowManagerTest, WhenTheFrameDrawnDiffersFromTheOneAnnouncedTheWindowIsPlacedAgain)
{
    fake->frame = QMargins(1, 20, 1, 5);
    FrmTutorialWelcome &page = frmTutorialWelcome();
    page.Load();
    const float left = page.Left(), top = page.Top();
    page.Show(); // the test platform draws a frame of 2 pixels all round
    const QRect outer = page.window().frameGeometry();
    ASSERT_NE(outer, page.window().geometry());
    EXPECT_EQ(outer.topLeft(), QPoint(static_cast<int>(left / 15), static_cast<int>(top / 15)));
    EXPECT_FLOAT_EQ(page.Left(), left);
    EXPECT_FLOAT_EQ(page.Top(), top);
    EXPECT_FLOAT_EQ(page.Width(), static_cast<float>(outer.width() * 15));
}

TEST_F(WindowManagerTest, AFrameNotAnnouncedIsTakenFromAWindowOfTheSameKindAlreadyShown)
{
    frmTutorialWelcome().Show(); // the test platform draws 2 pixels all round
    const QRect drawn = frmTutorialWelcome().window().frameGeometry();
    ASSERT_EQ(drawn.width(), 393 + 4);
    frmTutorialObject().Load(); // same frame, not shown yet
    EXPECT_FLOAT_EQ(frmTutorialObject().Width(), 397 * 15);
    EXPECT_FLOAT_EQ(frmTutorialObject().Height(), 237 * 15);
    EXPECT_FLOAT_EQ(frmTutorialObject().Left(), (1024 - 397) * 15 / 2);
}

TEST_F(WindowManagerTest, WithoutAWindowManagerTheOuterSizeIsTheWindowsOwn)
{
    frmTutorialWelcome().Load();
    EXPECT_FLOAT_EQ(frmTutorialWelcome().Width(), 5895); // 393 pixels
    EXPECT_FLOAT_EQ(frmTutorialWelcome().Left(), (1024 * 15 - 5895) / 2);
}

TEST_F(WindowManagerTest, AMessageBoxBelongsToTheActiveWindowAndShowsItsWholeCaption)
{
    frmSplash().Show();
    const std::unique_ptr<QMessageBox> box = makeMessageBox(QMessageBox::NoIcon, QString());
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), frmSplash().window().windowHandle());
    EXPECT_EQ(box->windowTitle(), QCoreApplication::applicationName());
    box->show();
    // An empty text still leaves room for the caption and the title bar's
    // buttons, and for a line of a few words.
    const QFontMetrics metrics(box->font());
    EXPECT_GE(box->width(), 3 * metrics.horizontalAdvance(box->windowTitle()));
    EXPECT_GE(box->width(), metrics.horizontalAdvance(QStringLiteral("Main: 32767, Sub: 32767")));
    box->hide();

    frmSplash().Unload();
    settle();
    const std::unique_ptr<QMessageBox> alone = makeMessageBox(QMessageBox::NoIcon, QStringLiteral("x"));
    EXPECT_TRUE(alone->windowHandle() == nullptr || alone->windowHandle()->transientParent() == nullptr);
}

TEST_F(WindowManagerTest, ReturnSpaceAndEscCloseAMessageBox)
{
    frmSplash().Show();
    for (const int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
        const std::unique_ptr<QMessageBox> box = makeMessageBox(QMessageBox::NoIcon, QStringLiteral("text"));
        bool closedByKey = false;
        QTimer::singleShot(0, box.get(), [&box, key] {
            // The OK button has the focus on a desktop; the test platform
            // activates no window, so the key goes to it directly.
            QWidget *target = box->button(QMessageBox::Ok);
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &down);
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(target, &up);
        });
        QTimer::singleShot(2000, box.get(), [&box] { box->done(-1); }); // not closed by the key
        closedByKey = box->exec() != -1;
        EXPECT_TRUE(closedByKey) << key;
    }
}

TEST_F(WindowManagerTest, AfterAMessageBoxTheActiveWindowTakesTheKeyboardBack)
{
    frmSplash().Show();
    OrderForm &game = Program::form<OrderForm>();
    game.Show();
    ActiveWindow::focusMoved(game); // the window system confirms the show
    // The box closes; the window manager passes the focus to another window
    // of the program on its own, which is not the player coming back to it.
    ActiveWindow::boxOpened();
    ActiveWindow::boxClosed();
    ActiveWindow::focusMoved(frmSplash());
    EXPECT_EQ(Form::active(), &game);
}

// --- Two monitors: the screen is the primary one -----------------------------

// Two monitors of 1920 x 1080 side by side, the right one primary: the
// program's screen lies at 1920, 0 on the desktop.
class TwoMonitorsTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        fake->screen = QSize(1920, 1080);
        fake->screenCorner = QPoint(1920, 0);
        fake->frame = QMargins(1, 20, 1, 5);
    }
    static constexpr int Corner = 1920;
};

TEST_F(TwoMonitorsTest, ATutorialPageIsCentredOnThePrimaryMonitorAndCountsItsPositionFromThere)
{
    FrmTutorialWelcome &page = frmTutorialWelcome();
    page.Load();
    // 1525 x 822 pixels of room beside the 395 x 258 frame, halved in twips.
    EXPECT_FLOAT_EQ(page.Left(), 11437);
    EXPECT_FLOAT_EQ(page.Top(), 6165);
    EXPECT_EQ(page.window().geometry().topLeft(), QPoint(Corner + 762 + 1, 411 + 20));
    page.Show(); // the test platform draws its own frame: placed once more
    EXPECT_EQ(page.window().frameGeometry().topLeft(), QPoint(Corner + 762, 411));
    EXPECT_FLOAT_EQ(page.Left(), 11437);
    EXPECT_FLOAT_EQ(page.Top(), 6165);
}

TEST_F(TwoMonitorsTest, TheGameWindowCoversThePrimaryMonitorAtPositionZero)
{
    mdlMain::LivesSetting = 3;
    frmZumbel().Show();
    ASSERT_EQ(frmZumbel().Lives, 3); // the game was set up
    EXPECT_EQ(frmZumbel().window().geometry(), QRect(Corner, 0, 1920, 1080));
    EXPECT_FLOAT_EQ(frmZumbel().Left(), 0);
    EXPECT_FLOAT_EQ(frmZumbel().Top(), 0);
    EXPECT_FLOAT_EQ(frmZumbel().Width(), 1920 * 15);
}

TEST_F(TwoMonitorsTest, AMessageBoxIsCentredOnThePrimaryMonitorWithoutAnOwnerOrWithItsOwnerThere)
{
    const auto centreOf = [this](const QMessageBox &box) {
        const QRect outer = box.geometry().marginsAdded(*fake->frame);
        return QPointF(outer.x() + outer.width() / 2.0, outer.y() + outer.height() / 2.0);
    };
    const QPointF middle(Corner + 960, 540);
    const std::unique_ptr<QMessageBox> alone = makeMessageBox(QMessageBox::NoIcon, QStringLiteral("You won!"));
    alone->show();
    EXPECT_LE((centreOf(*alone) - middle).manhattanLength(), 1) << centreOf(*alone).x();
    alone->hide();

    frmTutorialWelcome().Show();
    frmTutorialWelcome().Move(0, 0); // the owner in the primary monitor's corner
    const std::unique_ptr<QMessageBox> owned = makeMessageBox(QMessageBox::NoIcon, QStringLiteral("You lost!"));
    owned->show();
    EXPECT_LE((centreOf(*owned) - middle).manhattanLength(), 1) << centreOf(*owned).x();
    owned->hide();
}

TEST_F(TwoMonitorsTest, ThePrimaryMonitorChangedInPlayTheGamesBoxStaysWithItAndTheNextGameTakesTheNewOne)
{
    const QRect left(0, 0, 1920, 1080);
    const QRect right(Corner, 0, 1920, 1080);
    fake->desktop = {right, left};
    mdlMain::LivesSetting = 3;
    frmZumbel().Show();
    ASSERT_EQ(frmZumbel().window().geometry(), right);

    // The player makes the left monitor the primary one; the game stays
    // where it is, and so does its box.
    fake->screenCorner = QPoint(0, 0);
    fake->desktop = {left, right};
    const std::unique_ptr<QMessageBox> box = makeMessageBox(QMessageBox::NoIcon, QStringLiteral("You lost!"));
    box->show();
    const QRect outer = box->geometry().marginsAdded(*fake->frame);
    EXPECT_LE(std::abs(outer.center().x() - right.center().x()), 1) << outer.x();
    EXPECT_LE(std::abs(outer.center().y() - right.center().y()), 1) << outer.y();
    box->hide();

    // The next game covers the primary monitor of the moment.
    frmZumbel().Unload();
    settle();
    frmZumbel().Show();
    EXPECT_EQ(frmZumbel().window().geometry(), left);
    EXPECT_FLOAT_EQ(frmZumbel().Left(), 0);
}

TEST(WindowSystemTest, AWaylandSessionRunsThroughXUnlessThePlayerChoseAPlatform)
{
    struct Case {
        const char *wayland;
        const char *display;
        const char *chosen;
        const char *expected; // nullptr: left unset
    };
    const Case cases[] = {
        {"wayland-0", ":0", nullptr, "xcb"},
        {"wayland-0", ":0", "wayland", "wayland"},
        {"wayland-0", nullptr, nullptr, nullptr}, // no X server to run through
        {nullptr, ":0", nullptr, nullptr},
    };
    const char *const names[] = {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"};
    std::vector<std::pair<bool, QByteArray>> saved;
    for (const char *name : names)
        saved.emplace_back(qEnvironmentVariableIsSet(name), qgetenv(name));
    auto set = [](const char *name, const char *value) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    for (const Case &c : cases) {
        set("WAYLAND_DISPLAY", c.wayland);
        set("DISPLAY", c.display);
        set("QT_QPA_PLATFORM", c.chosen);
        WindowSystem::choosePlatform();
        const bool isSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
        EXPECT_EQ(isSet, c.expected != nullptr) << (c.wayland ? c.wayland : "-") << (c.display ? c.display : "-");
        if (isSet && c.expected) {
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.expected));
        }
    }
    for (std::size_t i = 0; i < saved.size(); ++i)
        set(names[i], saved[i].first ? saved[i].second.constData() : nullptr);
}

} // namespace
