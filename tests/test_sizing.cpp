/*
 * Tests the sizing tool window, which edits each object kind's width and height through two scroll
 * bars and saves them to the size files. SetUp gives every kind a distinct size and picture, so a
 * pick can be traced to its kind. Picking a kind from the menu sets SelectedIndex, moves the bars
 * to that kind's size and shows its picture. Later bar changes write into ObjectSizes for the
 * selected kind and set the status label. Save writes the files that DataFiles reads back, while
 * closing leaves them as they were.
 */
#include "core/DataFiles.h"
#include "core/ObjectKinds.h"
#include "game/frmZumbel.h"
#include "tests/Fixture.h"
#include "tools/frmSizing.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

namespace {

using namespace mdlMain;

// Indices in the kinds' size order, as used by ObjectSizes and the menu, with Bomb's index taken
// from ObjectKinds.
constexpr int Apple = 0;
constexpr int Grape = 5;
constexpr int Lemon = 6;
constexpr int Pear = 10;
constexpr int Plum = 11;
constexpr int Bomb = ObjectKinds::Bomb;

// Every kind with a size of its own, inside the bars' ranges, and a picture
// of its own in the game window.
class SizingTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        useDataFilesHere();
        for (int i = 0; i < KindCount; ++i) {
            // Kind i gets a height of 1000 + 50 * i and a width of 600 + 40 * i, so Banana at
            // index 2 is 680 by 1100.
            ObjectSizes(i).Height = 1000 + 50 * i;
            ObjectSizes(i).Width = 600 + 40 * i;
            QImage image(4, 4, QImage::Format_RGB32);
            // A different hue for each kind lets picture comparisons tell the kinds apart.
            image.fill(QColor::fromHsv(20 * i, 255, 255));
            RunPictures::kind(i) = Picture(image);
        }
    }

    FrmSizingControls &c() { return frmSizing().ui(); }
    FrmSizingControls &open()
    {
        frmSizing().Show();
        return c();
    }
    // Picks by clicking the kind's menu entry, so the window's own click handler runs.
    void pick(int sizeIndex) { c().kindItem(sizeIndex).click(); }
    QSizeF preview() { return {c().imgCurrentObject.Width(), c().imgCurrentObject.Height()}; }
};

TEST_F(SizingTest, TheMenuListsTheKindsInSizeOrder)
{
    open();
    const QList<QAction *> entries = c().mnuSelectObject.action()->menu()->actions();
    ASSERT_EQ(entries.size(), KindCount);
    for (int i = 0; i < KindCount; ++i) {
        EXPECT_EQ(entries[i]->text(), QLatin1String(ObjectKinds::Table[static_cast<std::size_t>(i)].caption));
        EXPECT_EQ(entries[i], c().kindItem(i).action());
    }
}

TEST_F(SizingTest, PickingAKindShowsItsGamePictureAndSize)
{
    open();
    for (int i = 0; i < KindCount; ++i) {
        pick(i);
        EXPECT_EQ(frmSizing().SelectedIndex, i);
        EXPECT_TRUE(c().imgCurrentObject.picture().sameAs(RunPictures::kind(i))) << i;
        EXPECT_TRUE(c().imgCurrentObject.picture().sameAs(frmZumbel().ui().kindImage(i).picture())) << i;
        EXPECT_EQ(c().vsbHeight.Value(), 1000 + 50 * i);
        EXPECT_EQ(c().hsbWidth.Value(), 600 + 40 * i);
        EXPECT_EQ(preview(), QSizeF(600 + 40 * i, 1000 + 50 * i));
    }
    // Showing a kind's own size changes no size.
    for (int i = 0; i < KindCount; ++i)
        EXPECT_EQ(ObjectSizes(i).Width, 600 + 40 * i);
}

// No kind is picked yet, so the bars write to index 0. Each bar sets its own status text, and the
// height bar's text has no space.
TEST_F(SizingTest, TheBarsSizeAppleUntilAKindIsPicked)
{
    open();
    c().hsbWidth.setValue(640);
    EXPECT_EQ(ObjectSizes(Apple).Width, 640);
    EXPECT_EQ(c().lblStatus.Caption(), QStringLiteral("Unsaved Changes"));
    c().vsbHeight.setValue(777);
    EXPECT_EQ(ObjectSizes(Apple).Height, 777);
    EXPECT_EQ(c().lblStatus.Caption(), QStringLiteral("UnsavedChanges"));
    EXPECT_EQ(preview(), QSizeF(640, 777));
    // 640 is kind 1's own width from SetUp, 600 + 40, so the width change reached Apple alone.
    EXPECT_EQ(ObjectSizes(1).Width, 640); // Apricot untouched
    EXPECT_TRUE(fake->messages.isEmpty());
}

// The arrow keys on a focused bar step it the way its arrow buttons do:
// Right and Down as the right or bottom arrow (larger), Left and Up as the
// left or top one.
TEST_F(SizingTest, TheArrowKeysStepTheBarsLikeTheirArrowButtons)
{
    constexpr int Banana = 2;
    struct Case {
        ScrollBar FrmSizingControls::*bar;
        Qt::Key key;
        int presses;
        int width, height; // Banana's size after them
    };
    const Case cases[] = {
        {&FrmSizingControls::hsbWidth, Qt::Key_Right, 3, 683, 1100},
        {&FrmSizingControls::hsbWidth, Qt::Key_Left, 2, 678, 1100},
        {&FrmSizingControls::vsbHeight, Qt::Key_Down, 3, 680, 1103},
        {&FrmSizingControls::vsbHeight, Qt::Key_Up, 2, 680, 1098},
        {&FrmSizingControls::vsbHeight, Qt::Key_Right, 1, 680, 1101},
        {&FrmSizingControls::vsbHeight, Qt::Key_Left, 1, 680, 1099},
    };
    for (const Case &k : cases) {
        // Banana is reset for each case because the previous case changed its size.
        ObjectSizes(Banana).Width = 680;
        ObjectSizes(Banana).Height = 1100;
        open();
        pick(Banana);
        ScrollBar &bar = c().*k.bar;
        const int before = bar.Value();
        auto *widget = static_cast<QScrollBar *>(bar.widget());
        // The arrow button's step is measured and then undone, and the assert makes it 1, so each
        // expected size is 680 or 1100 plus or minus the number of presses.
        widget->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the right or bottom arrow button
        const int arrowStep = bar.Value() - before;
        widget->triggerAction(QAbstractSlider::SliderSingleStepSub);
        ASSERT_EQ(arrowStep, 1);
        bar.SetFocus();
        for (int i = 0; i < k.presses; ++i) {
            QKeyEvent down(QEvent::KeyPress, k.key, Qt::NoModifier);
            QApplication::sendEvent(widget, &down);
        }
        EXPECT_EQ(ObjectSizes(Banana).Width, k.width) << k.key;
        EXPECT_EQ(ObjectSizes(Banana).Height, k.height) << k.key;
        // Unloading and settling makes each case start from a freshly built window.
        frmSizing().Unload();
        settle();
    }
}

TEST_F(SizingTest, ThePearsWidthChangeShowsItsWidthAndHeightRunTogether)
{
    ObjectSizes(Pear).Width = 720;
    ObjectSizes(Pear).Height = 1100;
    open();
    pick(Pear);
    // The pick moves the width bar from its design value of 500 to 720, which runs its change. For
    // Pear that change shows the width and then the height with nothing between, so 720 and 1100
    // read as 7201100.
    EXPECT_EQ(fake->messages, QStringList{QStringLiteral("7201100")});
    EXPECT_EQ(c().lblStatus.Caption(), QStringLiteral("Unsaved Changes"));

    c().hsbWidth.setValue(800);
    EXPECT_EQ(fake->messages.last(), QStringLiteral("8001100"));
    c().vsbHeight.setValue(1200); // no message for the height
    EXPECT_EQ(fake->messages.size(), 2);
}

TEST_F(SizingTest, APickThatMovesNoBarRunsNoChange)
{
    // 500 by 500 matches the bars' design values, so picking Grape moves neither bar and the
    // status left by Save stays.
    ObjectSizes(Grape).Width = 500;
    ObjectSizes(Grape).Height = 500;
    open();
    c().cmdSave.click();
    pick(Grape);
    EXPECT_EQ(c().lblStatus.Caption(), QStringLiteral("Changes Saved"));
    EXPECT_FALSE(c().cmdSave.Enabled());
    EXPECT_EQ(preview(), QSizeF(500, 500));
}

TEST_F(SizingTest, ASizeABarCannotShowLeavesTheBarButSizesThePreview)
{
    // 3000 high and 2000 wide fit the bars, while a height of 400 or 3001 and a width of 499 or
    // 2500 do not. Such a bar keeps its previous value, but the preview and ObjectSizes still take
    // the kind's real size.
    struct Case {
        int height, width;
        int barHeight, barWidth; // after the pick, from bars at 700 x 800
    };
    const Case cases[] = {
        {400, 900, 800, 900},
        {1200, 2500, 1200, 700},
        {3001, 499, 800, 700},
        {3000, 2000, 3000, 2000},
    };
    open();
    for (const Case &k : cases) {
        // Setting Apple's bars to 700 and 800 first gives a known value for a bar that cannot show
        // Lemon's size.
        pick(Apple);
        c().hsbWidth.setValue(700);
        c().vsbHeight.setValue(800);
        ObjectSizes(Lemon).Height = k.height;
        ObjectSizes(Lemon).Width = k.width;
        pick(Lemon);
        EXPECT_EQ(c().vsbHeight.Value(), k.barHeight) << k.height;
        EXPECT_EQ(c().hsbWidth.Value(), k.barWidth) << k.width;
        EXPECT_EQ(preview(), QSizeF(k.width, k.height));
        EXPECT_EQ(ObjectSizes(Lemon).Height, k.height);
        EXPECT_EQ(ObjectSizes(Lemon).Width, k.width);
    }
    // A size outside a bar's range raises no run-time error.
    EXPECT_TRUE(fake->errors.isEmpty()) << fake->errors.join(u'\n').toStdString();
}

TEST_F(SizingTest, AKindKeepsItsNewSizeWhenPickedAgain)
{
    open();
    pick(Apple);
    c().vsbHeight.setValue(900);
    // Picking Bomb moves the bar to Bomb's own height without writing back to Apple.
    pick(Bomb);
    EXPECT_EQ(c().vsbHeight.Value(), 1000 + 50 * Bomb);
    pick(Apple);
    EXPECT_EQ(c().vsbHeight.Value(), 900);
    EXPECT_EQ(ObjectSizes(Bomb).Height, 1000 + 50 * Bomb);
}

TEST_F(SizingTest, SaveWritesBothSizeFilesAsTheGameReadsThem)
{
    open();
    pick(Plum);
    c().hsbWidth.setValue(1999);
    c().vsbHeight.setValue(501);
    c().cmdSave.click();
    EXPECT_EQ(c().lblStatus.Caption(), QStringLiteral("Changes Saved"));
    EXPECT_FALSE(c().cmdSave.Enabled());

    // The widths file holds a quoted "Line1" header, one CRLF-ended number per kind in size order,
    // and a closing quote line.
    QByteArray widths = "\"Line1\r\n";
    for (int i = 0; i < KindCount; ++i)
        widths += QByteArray::number(i == Plum ? 1999 : 600 + 40 * i) + "\r\n";
    widths += "\"\r\n";
    EXPECT_EQ(readFile(QStringLiteral("Files/ImageWidths")), widths);

    std::array<ObjectSize, KindCount> saved{};
    for (int i = 0; i < KindCount; ++i)
        saved[static_cast<std::size_t>(i)] = ObjectSizes(i);
    // All sizes are cleared and read back from both files, so the saved values must round-trip
    // through DataFiles.
    ObjectSizes = {};
    DataFiles::ReadSizeFile(WidthsFile, DataFiles::SizeField::Width);
    DataFiles::ReadSizeFile(HeightsFile, DataFiles::SizeField::Height);
    for (int i = 0; i < KindCount; ++i) {
        EXPECT_EQ(ObjectSizes(i).Width, saved[static_cast<std::size_t>(i)].Width) << i;
        EXPECT_EQ(ObjectSizes(i).Height, saved[static_cast<std::size_t>(i)].Height) << i;
    }
    EXPECT_EQ(ObjectSizes(Plum).Height, 501);

    c().hsbWidth.setValue(1500); // a change after the save enables Save again
    EXPECT_TRUE(c().cmdSave.Enabled());
    EXPECT_EQ(c().lblStatus.Caption(), QStringLiteral("Unsaved Changes"));
}

TEST_F(SizingTest, CloseSavesNothingAndReopeningStartsFromTheDesign)
{
    open();
    pick(Plum);
    c().hsbWidth.setValue(1234);
    c().cmdSave.click();
    c().vsbHeight.setValue(2222);
    // Command1 closes the window without saving, so the heights file keeps the value written at
    // the earlier save.
    c().Command1.click();
    settle();
    EXPECT_FALSE(frmSizing().isLoaded());
    EXPECT_EQ(readFile(QStringLiteral("Files/ImageHeights")).count("2222"), 0);
    EXPECT_EQ(ObjectSizes(Plum).Height, 2222); // still in memory
    EXPECT_TRUE(fake->messages.isEmpty());

    open();
    // The controls are rebuilt from the design, while SelectedIndex, a window variable, survives
    // the unload and still names Plum.
    EXPECT_EQ(c().lblStatus.Caption(), QString());
    EXPECT_TRUE(c().cmdSave.Enabled());
    EXPECT_TRUE(c().imgCurrentObject.picture().isNull());
    EXPECT_EQ(c().hsbWidth.Value(), 500);
    EXPECT_EQ(c().vsbHeight.Value(), 500);
    EXPECT_EQ(frmSizing().SelectedIndex, Plum);
    c().hsbWidth.setValue(650); // the bars go on with the kind last picked
    EXPECT_EQ(ObjectSizes(Plum).Width, 650);
}

} // namespace
