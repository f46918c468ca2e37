/*
 * The tutorial's last page: a good-luck label, two buttons and three stretched pictures from the
 * built-in resources. On load it centres itself and sets the label's text. Either button shows its
 * window, the menu or the game, and then unloads this page.
 */
#include "frontend/frmTutorialEnd.h"

#include "core/Windows.h"
#include "frontend/LayoutPictures.h"
#include "frontend/TutorialPage.h"
#include "toolkit/Program.h"

FrmTutorialEnd &frmTutorialEnd()
{
    return Program::form<FrmTutorialEnd>();
}

FrmTutorialEndControls::FrmTutorialEndControls(ClientArea &area)
    : lblGoodLuck(area), cmdBackToSplash(area), cmdBeginGame(area), Image1(area), Image2(area), Image3(area)
{
    // No design caption; the text arrives in Form_Load.
    designLabel(lblGoodLuck, 240, 240, 3735, 2055, FontSpec{12, false});
    cmdBackToSplash.Move(3600, 3000, 1095, 495);
    cmdBackToSplash.setCaption(QStringLiteral("Go to Splash Screen"));
    cmdBackToSplash.setTabIndex(1);
    cmdBeginGame.Move(4800, 3000, 1095, 495);
    cmdBeginGame.setCaption(QStringLiteral("Start Game!"));
    cmdBeginGame.setTabIndex(2);
    designImage(Image1, 4200, 240, 1500, 1500, QStringLiteral("tutorial_fourfruit.png"),
                QStringLiteral("Bowl with four fruit"));
    designImage(Image2, 120, 2040, 1305, 1305, QStringLiteral("tutorial_pomegranate.png"),
                QStringLiteral("Pomegranate"));
    designImage(Image3, 2160, 1680, 1455, 1215, QStringLiteral("tutorial_strawberry.png"),
                QStringLiteral("Strawberry"));
}

WindowDesign FrmTutorialEnd::design() const
{
    return TutorialPage::design(QStringLiteral("The End!"));
}

void FrmTutorialEnd::createControls(ClientArea &area)
{
    FormOf::createControls(area);
    ui().cmdBackToSplash.onClick([this] { cmdBackToSplash_Click(); });
    ui().cmdBeginGame.onClick([this] { cmdBeginGame_Click(); });
}

void FrmTutorialEnd::Form_Load()
{
    // Centred on every load, as each tutorial page is.
    TutorialPage::centreOnScreen(*this);
    ui().lblGoodLuck.setCaption(QStringLiteral("Good luck making your Zumbel! By the way, try to beat the lowest score "
                                               "on the computer to become a Zumbel champion!"));
}

void FrmTutorialEnd::cmdBackToSplash_Click()
{
    // The menu is loaded already; show only brings it up again.
    Windows::show(Windows::Splash);
    Unload();
}

void FrmTutorialEnd::cmdBeginGame_Click()
{
    // Coming through the object page, the game window is loaded already and hidden, so show only
    // makes it visible.
    Windows::show(Windows::Game);
    Unload();
}
