/*
 * The tutorial's third page: a Next button, three text labels and two stretched pictures from the
 * built-in resources. On load it centres itself on the screen and fills the labels with the rules
 * for catching fruit, losing fruit and catching bombs. Next shows the last tutorial page, then
 * unloads this one.
 */
#include "frontend/frmTutorialCatch.h"

#include "core/Windows.h"
#include "frontend/LayoutPictures.h"
#include "frontend/TutorialPage.h"
#include "toolkit/Program.h"

FrmTutorialCatch &frmTutorialCatch()
{
    return Program::form<FrmTutorialCatch>();
}

FrmTutorialCatchControls::FrmTutorialCatchControls(ClientArea &area)
    : cmdNext(area), lblDirections(area), lblWarnings(area), lblBombWarning(area), Image1(area), Image2(area)
{
    cmdNext.Move(4680, 3120, 1215, 375);
    cmdNext.setCaption(QStringLiteral("Next"));
    cmdNext.setTabIndex(0);
    // The labels get no design caption; Form_Load gives each its text.
    designLabel(lblDirections, 360, 240, 3495, 975, TutorialPage::TextFont);
    designLabel(lblWarnings, 600, 1320, 3615, 975, TutorialPage::TextFont);
    designLabel(lblBombWarning, 1440, 2400, 3255, 975, TutorialPage::TextFont);
    // Both pictures come from the built-in layout resources, not from the run's picture store.
    designImage(Image1, 4800, 1080, 1020, 900, QStringLiteral("tutorial_apple.png"), QStringLiteral("Apple"));
    designImage(Image2, 120, 2640, 975, 855, QStringLiteral("tutorial_bomb.png"), QStringLiteral("Bomb"));
}

WindowDesign FrmTutorialCatch::design() const
{
    return TutorialPage::design(QStringLiteral("Catching"));
}

void FrmTutorialCatch::createControls(ClientArea &area)
{
    FormOf::createControls(area);
    ui().cmdNext.onClick([this] { cmdNext_Click(); });
}

void FrmTutorialCatch::Form_Load()
{
    // Centring happens on each load, after the fixed design size is in place, so the spare room is
    // split evenly on both axes.
    TutorialPage::centreOnScreen(*this);
    FrmTutorialCatchControls &c = ui();
    c.lblDirections.setCaption(
        QStringLiteral("To save the day by catching fruit, mouse over the fruit and catch them with your bowl "
                       "(cursor). It takes ten fruit to get a fruit into the zumbel."));
    c.lblWarnings.setCaption(
        QStringLiteral("Don't let your fruit touch the line at the bottom! If one does, you will lose a fruit in your "
                       "bowl! If you catch a bomb,you lose all the fruit in the bowl!"));
    c.lblBombWarning.setCaption(
        QStringLiteral("If you catch 3 bombs, you lose and will have to give them donuts! You will win if you make 5 "
                       "bowls of Zumbel"));
}

void FrmTutorialCatch::cmdNext_Click()
{
    // The next page is shown before this one unloads, and centres itself in its own Load.
    Windows::show(Windows::TutorialEnd);
    Unload();
}
