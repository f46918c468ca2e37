/*
 * The main menu: five buttons at fixed twip positions over the run's shared splash picture. Each
 * button's click shows the window it names through Windows::show, and the menu stays open behind
 * it; Exit and the close box both end the program.
 */
#include "frontend/frmSplash.h"

#include "core/RunPictures.h"
#include "core/Windows.h"
#include "toolkit/Program.h"

FrmSplash &frmSplash()
{
    return Program::form<FrmSplash>();
}

FrmSplashControls::FrmSplashControls(ClientArea &area)
    : cmdStartGame(area), cmdTutorial(area), cmdOptions(area), cmdExit(area), cmdAbout(area)
{
    cmdStartGame.Move(2280, 2640, 1215, 735);
    cmdStartGame.setCaption(QStringLiteral("Start Game!"));
    cmdStartGame.setFont(FontSpec{13.5, false});
    // Tab order follows declaration, not placement: Options sits leftmost yet is third, with index
    // 2.
    cmdStartGame.setTabIndex(0);
    cmdTutorial.Move(1440, 3480, 1335, 375);
    cmdTutorial.setCaption(QStringLiteral("Tutorial"));
    cmdTutorial.setTabIndex(1);
    cmdOptions.Move(0, 3480, 1335, 375);
    cmdOptions.setCaption(QStringLiteral("Options"));
    cmdOptions.setTabIndex(2);
    cmdExit.Move(4440, 3480, 1335, 375);
    cmdExit.setCaption(QStringLiteral("Exit"));
    cmdExit.setTabIndex(3);
    cmdAbout.Move(3000, 3480, 1335, 375);
    cmdAbout.setCaption(QStringLiteral("About"));
    cmdAbout.setTabIndex(4);
}

WindowDesign FrmSplash::design() const
{
    WindowDesign d;
    d.caption = QStringLiteral("Zumbel");
    d.clientWidth = 5955;
    d.clientHeight = 4020;
    d.background = Qt::white;
    d.pictureName = QStringLiteral("Zumbel title with a full bowl and fruit");
    return d;
}

void FrmSplash::createControls(ClientArea &area)
{
    // The base call builds the controls, so it must come before ui() is used to wire them. The
    // loader stores the splash picture just before it loads this window, so the store already
    // holds it when it is set as the background below.
    FormOf::createControls(area);
    // The run's splash picture as the background.
    setPicture(RunPictures::splash());
    FrmSplashControls &c = ui();
    c.cmdStartGame.onClick([this] { cmdStartGame_Click(); });
    c.cmdTutorial.onClick([this] { cmdTutorial_Click(); });
    c.cmdOptions.onClick([this] { cmdOptions_Click(); });
    c.cmdExit.onClick([this] { cmdExit_Click(); });
    c.cmdAbout.onClick([this] { cmdAbout_Click(); });
}

void FrmSplash::cmdStartGame_Click()
{
    // The game window comes up while the menu stays open beneath it.
    Windows::show(Windows::Game);
}
void FrmSplash::cmdTutorial_Click()
{
    Windows::show(Windows::TutorialWelcome);
}
void FrmSplash::cmdOptions_Click()
{
    Windows::show(Windows::Options);
}
void FrmSplash::cmdAbout_Click()
{
    Windows::show(Windows::About);
}
void FrmSplash::cmdExit_Click()
{
    // Exit and the close box take the same path out.
    Program::End();
}

void FrmSplash::Form_CloseBox()
{
    Program::End();
}
