/*
 * The tutorial's second page: a full-bowl picture with three labels drawn over it and a Next
 * button. On load it centres itself, writes the story into two labels, loads the game window
 * hidden, and swaps the design picture for the run's full-bowl stage. Next shows the catching page
 * and unloads this one.
 */
#include "frontend/frmTutorialObject.h"

#include "core/RunPictures.h"
#include "core/Windows.h"
#include "frontend/LayoutPictures.h"
#include "frontend/TutorialPage.h"
#include "toolkit/Program.h"

FrmTutorialObject &frmTutorialObject()
{
    return Program::form<FrmTutorialObject>();
}

FrmTutorialObjectControls::FrmTutorialObjectControls(ClientArea &area)
    : imgFullBowl(area), lblScenario(area), lblDescription(area), Label4(area), cmdNext(area)
{
    // This resource picture is only the design look; Form_Load replaces it with the run's full
    // stage.
    designImage(imgFullBowl, 3840, 240, 2055, 1815, QStringLiteral("tutorial_fullbowl.png"),
                QStringLiteral("Full bowl"));
    designLabel(lblScenario, 480, 240, 3255, 1575, TutorialPage::TextFont);
    designLabel(lblDescription, 0, 1920, 3735, 1695, TutorialPage::TextFont);
    // Label4 keeps this design caption; only the other two labels get text on load.
    designLabel(Label4, 3720, 1800, 1695, 1215, TutorialPage::TextFont,
                QStringLiteral("The object of the game is to collect five bowls of zumbel which will feed the class."));
    cmdNext.Move(4560, 3120, 1335, 375);
    cmdNext.setCaption(QStringLiteral("Next"));
    cmdNext.setTabIndex(3);
}

WindowDesign FrmTutorialObject::design() const
{
    return TutorialPage::design(QStringLiteral("Object of the game"));
}

void FrmTutorialObject::createControls(ClientArea &area)
{
    FormOf::createControls(area);
    ui().cmdNext.onClick([this] { cmdNext_Click(); });
}

void FrmTutorialObject::Form_Load()
{
    TutorialPage::centreOnScreen(*this);
    FrmTutorialObjectControls &c = ui();
    c.lblScenario.setCaption(
        QStringLiteral("You have the entire Yellow Class coming over tonight to study for Mid Year Exams,") +
        QStringLiteral(" but you have nothing to feed them! You know it takes five bowls of zumbel to feed a group "
                       "like this..."));
    c.lblDescription.setCaption(
        QStringLiteral("Luckily, fruit keep appearing! If you can catch enough of them, you will be to keep them") +
        QStringLiteral(" ") +
        QStringLiteral("happy and fed while they study! Otherwise, you will be forced to give the students the donuts "
                       "you have been secretly hoarding"));
    // The page shows the bowl the game fills, the run's picture, and loads
    // the game window hidden on the way.
    Windows::load(Windows::Game);
    // FullStage is StageCount - 1, the last picture of the bowl row; it is the store's shared
    // picture, loaded once by the loader.
    c.imgFullBowl.setPicture(RunPictures::stage(RunPictures::FullStage));
}

void FrmTutorialObject::cmdNext_Click()
{
    // The catching page is shown before this one unloads.
    Windows::show(Windows::TutorialCatch);
    Unload();
}
