#pragma once

#include "toolkit/Form.h"

struct FrmSplashControls {
    explicit FrmSplashControls(ClientArea &area);
    // In tab order.
    CommandButton cmdStartGame;
    CommandButton cmdTutorial;
    CommandButton cmdOptions;
    CommandButton cmdExit;
    CommandButton cmdAbout;
};

// The main menu. It stays open for the whole run; the other windows come
// back to it.
class FrmSplash : public FormOf<FrmSplashControls>
{
public:
    void cmdStartGame_Click();
    void cmdTutorial_Click();
    void cmdOptions_Click();
    void cmdAbout_Click();
    void cmdExit_Click();

protected:
    WindowDesign design() const override;
    void createControls(ClientArea &area) override;
    // Closing the menu ends the program: nothing else would be left to use.
    void Form_CloseBox() override;
};

FrmSplash &frmSplash();
