/*
 * Drives the options window through its controls and checks the shared state it touches:
 * LivesSetting, which follows the lives box as its text changes, CheatActive, the lives file
 * written on save, and which form is active afterwards. open() shows the form and returns its
 * controls. close() unloads it, so a loop can reopen it fresh each round.
 */
#include "frontend/frmSplash.h"
#include "tests/Fixture.h"
#include "tools/frmOptions.h"
#include "tools/frmSizing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using namespace mdlMain;

// The full captions the cheat label shows in each state; tests compare the whole text.
const QString Inactive = QStringLiteral("The cheat is inactive. Way to take the high road!");
const QString Activated = QStringLiteral("The cheat is activated! You cheater!!");

class OptionsTest : public ProgramTest
{
protected:
    // Each test starts with the lives file under the test folder and a setting of 3, so a result
    // of 3 shows the box left the setting alone.
    void SetUp() override
    {
        ProgramTest::SetUp();
        LivesFile = path(QStringLiteral("Files/Lives"));
        LivesSetting = 3;
    }

    FrmOptionsControls &open()
    {
        frmOptions().Show();
        return frmOptions().ui();
    }

    // Unloads the form and calls settle before the test goes on, since
    // TheSettingFollowsTheTextAtOnce reopens it each round.
    void close()
    {
        frmOptions().Unload();
        settle();
    }
};

TEST_F(OptionsTest, OpeningShowsTheCurrentSettingAndTheCheatState)
{
    FrmOptionsControls &c = open();
    EXPECT_EQ(c.txtLives.Text(), QStringLiteral("3"));
    EXPECT_EQ(c.lblCheatActivated.Caption(), Inactive);
    EXPECT_EQ(LivesSetting, 3);
    EXPECT_TRUE(frmOptions().isVisible());
}

TEST_F(OptionsTest, TheSettingFollowsTheTextAtOnce)
{
    struct Case {
        const char *text;
        int setting;
    };
    // The setting takes Val of the text rounded half to even, so "2.5" gives 2 and "3.5" gives 4.
    // When the value does not fit 16 bits (99999, -32769, 32767.5, or the infinite 1e400), the
    // setting keeps its earlier 3.
    const Case cases[] = {
        {"2.5", 2},     {"3.5", 4},         {"abc", 0},   {"", 0},       {"-1", -1},
        {"7 lives", 7}, {" \t12", 12},      {"99999", 3}, {"-32769", 3}, {"32767.5", 3},
        {"1e400", 3},   {"32767.4", 32767}, {"1 2", 12},  {"- 5", -5},   {"1 2 3", 123},
    };
    for (const Case &k : cases) {
        // Reset before each case, because a text out of range is expected to leave the previous
        // value in place.
        LivesSetting = 3;
        FrmOptionsControls &c = open();
        c.txtLives.setText(QString::fromLatin1(k.text));
        EXPECT_EQ(LivesSetting, k.setting) << k.text;
        close();
    }
    // Out-of-range texts are passed over quietly: no case may have produced an error message.
    EXPECT_TRUE(fake->errors.isEmpty()) << fake->errors.join(u'\n').toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("<missing>")); // typing writes nothing
}

TEST_F(OptionsTest, AnOutOfRangeNumberKeepsTheLastOneThatFitted)
{
    FrmOptionsControls &c = open();
    c.txtLives.setText(QStringLiteral("12"));
    // 123456 does not fit, so the 12 from the text before stays. 12345 then fits and replaces it.
    c.txtLives.setText(QStringLiteral("123456"));
    EXPECT_EQ(LivesSetting, 12);
    c.txtLives.setText(QStringLiteral("12345"));
    EXPECT_EQ(LivesSetting, 12345);
}

TEST_F(OptionsTest, TypingInTheBoxChangesTheSetting)
{
    FrmOptionsControls &c = open();
    // Typing goes through real key presses on the underlying QLineEdit, not only setText.
    // Selecting all first makes the first key replace the "3".
    auto *edit = static_cast<QLineEdit *>(c.txtLives.widget());
    edit->selectAll();
    for (const auto &[key, text] : {std::pair{Qt::Key_8, "8"}, std::pair{Qt::Key_9, "9"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(c.txtLives.Text(), QStringLiteral("89"));
    EXPECT_EQ(LivesSetting, 89);
}

TEST_F(OptionsTest, TheCheatStaysActivatedAfterCloseAndReopen)
{
    // CheatActive outlives Unload, and reopening reads it again to choose the caption.
    open().cmdCheat.click();
    EXPECT_TRUE(CheatActive);
    EXPECT_EQ(frmOptions().ui().lblCheatActivated.Caption(), Activated);
    close();
    EXPECT_EQ(open().lblCheatActivated.Caption(), Activated);
}

TEST_F(OptionsTest, SaveWritesTheSettingShowsTheMenuAndCloses)
{
    FrmOptionsControls &c = open();
    c.txtLives.setText(QStringLiteral("5"));
    // settle lets the save's switch of forms finish before the checks. The file holds the setting
    // followed by CRLF.
    c.cmdSplash.click();
    settle();
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("5\r\n"));
    EXPECT_TRUE(frmSplash().isVisible());
    EXPECT_EQ(Form::active(), &frmSplash());
    EXPECT_FALSE(frmOptions().isLoaded());
    EXPECT_EQ(LivesSetting, 5);
}

TEST_F(OptionsTest, ResizeOpensTheSizingToolAndStaysOpen)
{
    // Resize shows the sizing form and makes it active without unloading the options form.
    open().cmdResize.click();
    EXPECT_TRUE(frmSizing().isVisible());
    EXPECT_EQ(Form::active(), &frmSizing());
    EXPECT_TRUE(frmOptions().isVisible());
}

TEST_F(OptionsTest, TabGoesThroughTheWidgetsInDesignOrder)
{
    FrmOptionsControls &c = open();
    // The expected focus chain: each widget's next in chain must be the one after it in this
    // array.
    const QWidget *order[] = {c.cmdCheat.widget(), c.cmdSplash.widget(), c.cmdResize.widget(), c.txtLives.widget()};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << i;
}

} // namespace
