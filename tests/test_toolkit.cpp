#include "tests/Fixture.h"
#include "toolkit/ActiveWindow.h"
#include "toolkit/Form.h"
#include "toolkit/Random.h"
#include "toolkit/TickSchedule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

struct ProbeControls {
    explicit ProbeControls(ClientArea &area) : label(area), text(area), bar(area, Qt::Horizontal), button(area)
    {
        label.setCaption(QStringLiteral("design"));
        bar.setRange(500, 2000);
        timer.setInterval(1);
    }
    Label label;
    TextBox text;
    ScrollBar bar;
    CommandButton button;
    Timer timer;
};

// A window that counts its events.
class ProbeForm : public FormOf<ProbeControls>
{
public:
    int loads = 0, activations = 0, changes = 0, ticks = 0;
    int kept = 0; // a window variable
    std::function<void()> onClick;

    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }

protected:
    WindowDesign design() const override { return WindowDesign{QStringLiteral("Probe"), 3000, 2000, {}, true, false}; }
    void createControls(ClientArea &area) override
    {
        FormOf::createControls(area);
        ui().text.onChange([this] { ++changes; });
        ui().bar.onChange([this] { ++changes; });
        ui().button.onClick([this] { onClick(); });
        ui().timer.onTimer([this] {
            ++ticks;
            ui().timer.tick(); // a tick inside a tick is dropped
        });
    }
};

struct OtherForm : ProbeForm {
};

class ToolkitTest : public ProgramTest
{
};

TEST_F(ToolkitTest, ReferringLoadsHiddenAndUnloadRebuildsFromTheDesignKeepingVariables)
{
    ProbeForm &form = Program::form<ProbeForm>();
    EXPECT_FALSE(form.isLoaded());
    form.ui().label.setCaption(QStringLiteral("changed"));
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.loads, 1);
    form.ui().label.setLeft(123.4f);
    EXPECT_FLOAT_EQ(form.ui().label.Left(), 123.4f); // twips read back as set
    form.kept = 42;

    form.Unload();
    settle();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.ui().label.Caption(), QStringLiteral("design"));
    EXPECT_EQ(form.loads, 2);
    EXPECT_EQ(form.kept, 42);
    EXPECT_EQ(&Program::form<ProbeForm>(), &form); // the window exists once
}

TEST_F(ToolkitTest, UnloadingFromInsideOwnHandlerIsSafe)
{
    ProbeForm &form = Program::form<ProbeForm>();
    form.onClick = [&] {
        form.Unload();
        form.kept = 7; // the handler goes on after the unload
    };
    form.ui().button.click();
    settle();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.kept, 7);
}

// The window system activates a window of the program, as its window
// manager does when it gives that window the focus.
void systemActivates(Form &form)
{
    form.window().windowHandle()->requestActivate();
    QCoreApplication::processEvents();
}

TEST_F(ToolkitTest, ActivateOnShowAndOnThePlayersClickOrKeyInAnotherWindowOnly)
{
    ProbeForm &game = Program::form<ProbeForm>();
    OtherForm &tool = Program::form<OtherForm>();
    game.Show();
    EXPECT_EQ(game.activations, 1);
    game.Show(); // already the active window
    systemActivates(game);
    EXPECT_EQ(game.activations, 1);

    // However soon after the program chose the tool, the player's click in
    // the game window, or a key typed into it, makes it the active window.
    const struct {
        const char *what;
        std::function<void()> input;
    } inputs[] = {
        {"a click", [&] { QTest::mouseClick(&game.window().client(), Qt::LeftButton, {}, QPoint(10, 10)); }},
        {"a key", [&] { QTest::keyClick(&game.window(), Qt::Key_X); }},
    };
    int expected = 1;
    for (const auto &input : inputs) {
        tool.Show();
        EXPECT_EQ(Form::active(), &tool) << input.what;
        input.input();
        EXPECT_EQ(Form::active(), &game) << input.what;
        EXPECT_EQ(game.activations, ++expected) << input.what;
        systemActivates(game); // the window manager follows the click
        EXPECT_EQ(game.activations, expected) << input.what;
    }
    // The program's own keys are not the player's.
    tool.Show();
    QKeyEvent own(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&game.window(), &own);
    EXPECT_EQ(Form::active(), &tool);
    EXPECT_EQ(tool.activations, 3);
}

struct BelowForm : ProbeForm {
};

// Whatever brought the window manager to move the focus to another window
// of the program on its own (the next window in its order after the
// program chose one, after a window or a message box closed, or when the
// player comes back from another program), the program's active window
// takes the keyboard back, however late the window manager is, and nothing
// is activated.
TEST_F(ToolkitTest, TheWindowManagersOwnFocusNeverChangesTheActiveWindow)
{
    BelowForm &below = Program::form<BelowForm>(); // the splash under the game
    ProbeForm &game = Program::form<ProbeForm>();
    OtherForm &tool = Program::form<OtherForm>();
    below.Show();
    game.Show();
    struct Case {
        const char *what;
        std::function<void()> run;
        Form &chosen;
        Form &detour;
    };
    const Case cases[] = {
        {"showing a window", [&] { tool.Show(); }, tool, game},
        {"unloading the window above", [&] { tool.Unload(); }, game, below},
        {"a message box closing", [] { ActiveWindow::boxOpened(), ActiveWindow::boxClosed(); }, game, below},
        {"coming back from another program", [] {}, game, below},
    };
    for (const Case &c : cases) {
        c.run();
        QCoreApplication::processEvents();
        const int activations = below.activations + game.activations + tool.activations;
        for (int late : {0, 600, 5000}) {
            fake->clock += late;
            systemActivates(c.detour);
            QCoreApplication::processEvents(); // the chosen window asked for the keyboard back
            EXPECT_EQ(QApplication::activeWindow(), &c.chosen.window()) << c.what << " " << late;
            EXPECT_EQ(Form::active(), &c.chosen) << c.what << " " << late;
        }
        EXPECT_EQ(below.activations + game.activations + tool.activations, activations) << c.what;
    }
    QTest::mouseClick(&below.window().client(), Qt::LeftButton, {}, QPoint(5, 5)); // the player clicks the splash
    EXPECT_EQ(Form::active(), &below);
    EXPECT_EQ(below.activations, 2);
}

TEST_F(ToolkitTest, ChangeRunsOnAssignmentOnlyWhenTheValueDiffers)
{
    ProbeForm &form = Program::form<ProbeForm>();
    ProbeControls &c = form.ui();
    c.text.setText(QStringLiteral("5"));
    c.text.setText(QStringLiteral("5"));
    c.bar.setValue(900);
    c.bar.setValue(900);
    EXPECT_EQ(form.changes, 2);
    EXPECT_THROW(c.bar.setValue(400), RuntimeError);
    EXPECT_EQ(c.bar.Value(), 900);
    // The player's own edits run Change too.
    static_cast<QScrollBar *>(c.bar.widget())->setValue(1000);
    EXPECT_EQ(form.changes, 3);
    EXPECT_EQ(c.bar.Value(), 1000);
    auto *edit = static_cast<QLineEdit *>(c.text.widget());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("7"));
    EXPECT_EQ(form.changes, 4);
    EXPECT_EQ(c.text.Text(), QStringLiteral("7"));
}

TEST_F(ToolkitTest, ATickInsideItsOwnHandlerIsDropped)
{
    ProbeForm &form = Program::form<ProbeForm>();
    form.ui().timer.tick();
    EXPECT_EQ(form.ticks, 1);
}

TEST_F(ToolkitTest, AnUnhandledRunTimeErrorShowsTheErrorAndEndsTheProgram)
{
    try {
        Program::Dispatch([] { Raise(Err::FileNotFound, QStringLiteral("File: /x/Files/Lives")); });
        FAIL() << "the program went on";
    } catch (const ProgramEnded &ended) {
        EXPECT_NE(ended.status, 0);
    }
    ASSERT_EQ(fake->errors.size(), 1);
    EXPECT_TRUE(fake->errors[0].contains(QStringLiteral("53")));
    EXPECT_TRUE(fake->errors[0].contains(QStringLiteral("File not found")));
    EXPECT_TRUE(fake->errors[0].contains(QStringLiteral("/x/Files/Lives")));
}

TEST(TickSchedule, OneMillisecondTimersTickSixtyFourTimesASecond)
{
    EXPECT_DOUBLE_EQ(TickSchedule::period(1), 15.625);
    EXPECT_DOUBLE_EQ(TickSchedule::period(16), 31.25);
    // On time: exactly 64 ticks in a second.
    double due = 0;
    int ticks = 0;
    while (due < 1000.0) {
        due = TickSchedule::nextDue(due, 15.625, due);
        ++ticks;
    }
    EXPECT_EQ(ticks, 64);
    EXPECT_DOUBLE_EQ(due, 1000.0);
    // A tick missed by a short hiccup runs at once, keeping the rate...
    EXPECT_DOUBLE_EQ(TickSchedule::nextDue(0, 15.625, 20.0), 15.625);
    EXPECT_DOUBLE_EQ(TickSchedule::nextDue(15.625, 15.625, 40.0), 31.25);
    // ...while ticks missed during a long handler are dropped, not caught up.
    EXPECT_DOUBLE_EQ(TickSchedule::nextDue(0, 15.625, 500.0), 500.0);
    EXPECT_DOUBLE_EQ(TickSchedule::nextDue(0, 15.625, 501.0), 515.625);
}

TEST(RandomNumbers, ReseedsInTheSameInstantNeverReplayAndStayFair)
{
    Random random;
    constexpr std::uint64_t sameInstant = 123456789;
    std::vector<float> firstDraws;
    int left = 0;
    constexpr int launches = 20000;
    for (int i = 0; i < launches; ++i) {
        random.reseed(sameInstant);
        const float r = random.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        if (i < 100)
            firstDraws.push_back(r);
        left += r < 0.5f ? 0 : 1;
    }
    std::sort(firstDraws.begin(), firstDraws.end());
    EXPECT_EQ(std::unique(firstDraws.begin(), firstDraws.end()), firstDraws.end());
    // Bombs go left as often as right: 50 % within five standard deviations.
    EXPECT_NEAR(left, launches / 2, 5 * 71);
}

} // namespace
