/*
 * Tests the tutorial's four pages and the about window through their forms' accessor functions.
 * Next leads from page to page and unloads the page it leaves. The object page takes the game's
 * full-bowl picture and loads the game form hidden to do so. The last page returns to the splash
 * form or starts a game. Each page is centred on the screen in twips as it loads, the layout
 * pictures are built in with their controls' proportions and clear corners, and the about caption
 * holds three lines.
 */
#include "frontend/LayoutPictures.h"
#include "frontend/frmAbout.h"
#include "frontend/frmSplash.h"
#include "frontend/frmTutorialCatch.h"
#include "frontend/frmTutorialEnd.h"
#include "frontend/frmTutorialObject.h"
#include "frontend/frmTutorialWelcome.h"
#include "game/frmZumbel.h"
#include "tests/Fixture.h"

#include <functional>

namespace {

using namespace mdlMain;

// Adds nothing to ProgramTest; it only gives these tests their own name.
class TutorialTest : public ProgramTest
{
};

// A small solid picture that the object-page test tells apart from another by identity, through
// sameAs.
Picture colouredPicture(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return Picture(image);
}

TEST_F(TutorialTest, NextLeadsThroughTheFourPagesClosingEachBehindIt)
{
    // One step of the walk: the page expected to be active, its window title, and the click that
    // leaves it; the last page has no click.
    struct Page {
        Form *form;
        QString caption;
        std::function<void()> next;
    };
    const Page pages[] = {
        {&frmTutorialWelcome(), QStringLiteral("Tutorial"), [] { frmTutorialWelcome().ui().cmdNext.click(); }},
        {&frmTutorialObject(), QStringLiteral("Object of the game"), [] { frmTutorialObject().ui().cmdNext.click(); }},
        {&frmTutorialCatch(), QStringLiteral("Catching"), [] { frmTutorialCatch().ui().cmdNext.click(); }},
        {&frmTutorialEnd(), QStringLiteral("The End!"), nullptr},
    };
    // Only the first page is shown by hand; each later page must come up from the click on the
    // page before it.
    frmTutorialWelcome().Show();
    for (const Page &page : pages) {
        EXPECT_TRUE(page.form->isVisible()) << page.caption.toStdString();
        EXPECT_EQ(Form::active(), page.form) << page.caption.toStdString();
        EXPECT_EQ(page.form->window().windowTitle(), page.caption);
        // The last page has no Next, so the walk stops once it has been checked.
        if (!page.next)
            break;
        page.next();
        settle();
        // Leaving a page by Next unloads it rather than only hiding it.
        EXPECT_FALSE(page.form->isLoaded()) << page.caption.toStdString();
    }
    // Any error the fake collected during the walk fails the test, with every one of them listed.
    EXPECT_TRUE(fake->errors.isEmpty()) << fake->errors.join(u'\n').toStdString();
}

TEST_F(TutorialTest, TheObjectPageShowsTheGamesFullBowlAsLoadedEachTime)
{
    const Picture first = colouredPicture(Qt::red);
    // The picture is staged before the game form loads, so it is the one that both forms must then
    // show.
    RunPictures::stage(RunPictures::FullStage) = first;
    frmZumbel().Unload(); // the game keeps its pictures while closed
    settle();
    frmTutorialObject().Show();
    // Showing the object page is what loads the game form, and the page takes its picture from
    // there.
    EXPECT_TRUE(frmTutorialObject().ui().imgFullBowl.picture().sameAs(first));
    EXPECT_TRUE(frmZumbel().isLoaded());
    EXPECT_TRUE(frmZumbel().ui().imgFullBowl.picture().sameAs(first)); // one picture, shared
    // The game form is loaded only to lend its picture and stays hidden.
    EXPECT_FALSE(frmZumbel().isVisible());

    frmTutorialObject().Unload();
    settle();
    const Picture second = colouredPicture(Qt::blue);
    RunPictures::stage(RunPictures::FullStage) = second;
    // Reaching the page's ui after the unload loads it again, and it must now show the newly
    // staged picture, not the one it had before.
    EXPECT_TRUE(frmTutorialObject().ui().imgFullBowl.picture().sameAs(second));
}

TEST_F(TutorialTest, TheLastPageGoesBackToTheMenu)
{
    frmTutorialEnd().Show();
    frmTutorialEnd().ui().cmdBackToSplash.click();
    settle();
    EXPECT_TRUE(frmSplash().isVisible());
    EXPECT_EQ(Form::active(), &frmSplash());
    EXPECT_FALSE(frmTutorialEnd().isLoaded());
}

TEST_F(TutorialTest, TheLastPageStartsAGame)
{
    // Lives equal to this setting afterwards shows that Begin went through the game's setup rather
    // than only showing the form.
    LivesSetting = 3;
    frmTutorialEnd().Show();
    frmTutorialEnd().ui().cmdBeginGame.click();
    settle();
    EXPECT_TRUE(frmZumbel().isVisible());
    EXPECT_EQ(Form::active(), &frmZumbel());
    EXPECT_EQ(frmZumbel().Lives, 3); // the game was set up
    EXPECT_FALSE(frmTutorialEnd().isLoaded());
}

TEST_F(TutorialTest, EveryPageIsCentredOnTheScreenEachTimeItLoads)
{
    // While loading, before the window system has framed it, a page is its
    // client area: 393 x 233 pixels, 5895 x 3495 twips (the buttons at the
    // right end at 5895).
    struct Case {
        // The screen size in pixels, and the Left and Top expected in twips.
        QSize screen;
        float left, top;
    };
    // At 15 twips a pixel (393 x 233 gives 5895 x 3495), a 1024 x 768 screen is 15360 x 11520
    // twips, and taking away the page leaves 9465 x 8025.
    const Case cases[] = {
        {{1024, 768}, 4732, 4012}, // 9465 / 2 and 8025 / 2 drop the half
        {{393, 233}, 0, 0},
        {{392, 200}, -7, -247}, // halves of -15 and -495, toward zero
    };
    // Every page is checked on each screen size, each loaded and unloaded by itself.
    Form *const pages[] = {&frmTutorialWelcome(), &frmTutorialObject(), &frmTutorialCatch(), &frmTutorialEnd()};
    for (const Case &k : cases) {
        fake->screen = k.screen;
        for (Form *page : pages) {
            page->Load();
            // A page of another size would make the expected positions meaningless, so this stops
            // the test.
            ASSERT_EQ(page->Width(), 5895);
            ASSERT_EQ(page->Height(), 3495);
            EXPECT_EQ(page->Left(), k.left) << k.screen.width();
            EXPECT_EQ(page->Top(), k.top) << k.screen.height();
            page->Unload();
            settle();
        }
    }
}

TEST_F(TutorialTest, TheLayoutPicturesAreBuiltIn)
{
    // An unknown name gives a null picture, so the non-null checks below prove something.
    EXPECT_TRUE(layoutPicture(QStringLiteral("no_such_picture.jpg")).isNull());
    // Each entry names an image for failure messages and reaches it through a function, so the
    // form is looked up at the moment of each check.
    const std::vector<std::pair<const char *, std::function<const Image &()>>> images{
        {"catch apple", [] { return std::cref(frmTutorialCatch().ui().Image1); }},
        {"catch bomb", [] { return std::cref(frmTutorialCatch().ui().Image2); }},
        {"end four fruit", [] { return std::cref(frmTutorialEnd().ui().Image1); }},
        {"end pomegranate", [] { return std::cref(frmTutorialEnd().ui().Image2); }},
        {"end strawberry", [] { return std::cref(frmTutorialEnd().ui().Image3); }},
        {"about empty bowl", [] { return std::cref(frmAbout().ui().Image2); }},
        {"about full bowl", [] { return std::cref(frmAbout().ui().Image1); }},
    };
    for (const auto &[name, image] : images) {
        EXPECT_FALSE(image().picture().isNull()) << name;
        EXPECT_TRUE(image().Stretch()) << name;
        // Painted at the control's proportions, so that stretching does not
        // distort it, on a clear ground that shows the window's colour.
        const QImage picture = image().picture().image();
        // The picture's width over its height must match the control's within 0.01.
        EXPECT_NEAR(double(picture.width()) / picture.height(), image().Width() / image().Height(), 0.01) << name;
        // The top-left and bottom-right pixels must be fully transparent.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, picture.height() - 1)), 0) << name;
    }
    // The about window's bowls lie whole in the part of their images that
    // its client area (3090 twips high) shows.
    constexpr double AboutClientHeight = 3090;
    for (const Image *bowl : {&frmAbout().ui().Image1, &frmAbout().ui().Image2}) {
        const QImage picture = bowl->picture().image();
        // The fraction of the image's height that lies above the client area's bottom; Top 1000
        // and Height 2500, for example, would give (3090 - 1000) / 2500 = 0.836.
        const double shown = (AboutClientHeight - bowl->Top()) / bowl->Height();
        ASSERT_LT(shown, 1.0);
        // Ends as the lowest row that holds any pixel not fully transparent, or 0 for a clear
        // picture.
        int lowest = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) != 0)
                    lowest = y;
        // Rows 0 to lowest, as a fraction of the picture's height, must end above the shown
        // fraction, so no part of the bowl is cut off.
        EXPECT_LT(double(lowest + 1) / picture.height(), shown);
    }
    // The object page's own picture gives way to the game's on loading.
    EXPECT_FALSE(layoutPicture(QStringLiteral("tutorial_fullbowl.png")).isNull());
}

TEST_F(TutorialTest, AboutNamesTheTeamOnThreeLines)
{
    frmAbout().Show();
    // The caption's lines are parted by carriage return and line feed, not by a bare line feed.
    const QStringList lines = frmAbout().ui().Label1.Caption().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Zumbel, by the Zumbel team"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("programming class")));
    EXPECT_EQ(lines[2], QStringLiteral("All rights reserved by the Zumbel team, 2026."));
    EXPECT_EQ(frmAbout().window().windowTitle(), QStringLiteral("About Zumbel"));
}

} // namespace
