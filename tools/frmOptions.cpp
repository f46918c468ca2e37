/*
 * Runs the options window for the lives setting, the cheat flag and the way to the sizing tool.
 * FrmOptionsControls lays out the controls, createControls attaches their handlers, and Form_Load
 * fills the cheat label and the lives box from the shared CheatActive and LivesSetting values.
 * Edits to the box update LivesSetting as they happen, and the cheat button only ever sets the
 * flag to true. The Save button writes the lives file, then hands over to the splash window and
 * unloads this one.
 */
#include "tools/frmOptions.h"

#include "core/DataFiles.h"
#include "core/Windows.h"
#include "core/mdlMain.h"
#include "toolkit/Program.h"

using namespace mdlMain;

FrmOptions &frmOptions()
{
    return Program::form<FrmOptions>();
}

FrmOptionsControls::FrmOptionsControls(ClientArea &area)
    : cmdCheat(area), lblCheatActivated(area), cmdSplash(area), cmdResize(area), Label1(area), txtLives(area)
{
    cmdCheat.Move(480, 1200, 1215, 495);
    cmdCheat.setCaption(QStringLiteral("Activate Cheat!"));
    cmdCheat.setTabIndex(0);
    lblCheatActivated.Move(120, 120, 1935, 735);
    lblCheatActivated.setFont(FontSpec{9.75, false});
    cmdSplash.Move(3480, 2640, 975, 375);
    cmdSplash.setCaption(QStringLiteral("Save"));
    cmdSplash.setTabIndex(2);
    cmdResize.Move(360, 2160, 1455, 735);
    cmdResize.setCaption(QStringLiteral("Resize the Objects!"));
    cmdResize.setTabIndex(3);
    Label1.Move(2640, 120, 1215, 255);
    Label1.setCaption(QStringLiteral("Number of Lives:"));
    txtLives.Move(3000, 480, 495, 375);
    txtLives.setTabIndex(5);
    txtLives.setLabel(Label1);
}

WindowDesign FrmOptions::design() const
{
    WindowDesign d;
    d.caption = QStringLiteral("Options");
    d.clientWidth = 4560;
    d.clientHeight = 3030;
    return d;
}

void FrmOptions::createControls(ClientArea &area)
{
    // The base call comes first so that the controls ui() returns exist before handlers are
    // attached to them.
    FormOf::createControls(area);
    FrmOptionsControls &c = ui();
    c.cmdCheat.onClick([this] { cmdCheat_Click(); });
    c.cmdSplash.onClick([this] { cmdSplash_Click(); });
    c.cmdResize.onClick([this] { cmdResize_Click(); });
    c.txtLives.onChange([this] { txtLives_Change(); });
}

void FrmOptions::Form_Load()
{
    // The label text is chosen from the current CheatActive value, so opening the window again
    // shows a cheat activated earlier.
    ShowCheatState();
    ui().txtLives.setText(Num::CStr(LivesSetting));
}

void FrmOptions::ShowCheatState()
{
    if (CheatActive)
        ui().lblCheatActivated.setCaption(QStringLiteral("The cheat is activated! You cheater!!"));
    else
        ui().lblCheatActivated.setCaption(QStringLiteral("The cheat is inactive. Way to take the high road!"));
}

// The setting follows every keystroke. A number too large for a setting
// leaves the last one that fitted in force.
void FrmOptions::txtLives_Change()
{
    try {
        // Each keystroke reparses the whole text, so typing 1 and then 2 sets the value to 1 and
        // then to 12.
        LivesSetting = Num::CInt(Num::Val(ui().txtLives.Text()));
    } catch (const RuntimeError &error) {
        // Only an overflow is swallowed; a runtime error with any other number is rethrown to the
        // caller.
        if (error.number() != Err::Overflow)
            throw;
    }
}

void FrmOptions::cmdCheat_Click()
{
    CheatActive = true;
    ShowCheatState();
}

void FrmOptions::cmdResize_Click()
{
    Windows::show(Windows::Sizing);
}

void FrmOptions::cmdSplash_Click()
{
    // The setting is written before the splash window opens and this form unloads.
    DataFiles::WriteNumberFile(LivesFile, LivesSetting);
    Windows::show(Windows::Splash);
    Unload();
}
