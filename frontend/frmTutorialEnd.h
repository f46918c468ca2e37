#pragma once

#include "toolkit/Form.h"

struct FrmTutorialEndControls {
    explicit FrmTutorialEndControls(ClientArea &area);
    // In tab order.
    Label lblGoodLuck;
    CommandButton cmdBackToSplash;
    CommandButton cmdBeginGame;
    Image Image1;
    Image Image2;
    Image Image3;
};

// The tutorial's last page: back to the menu, or straight into a game.
class FrmTutorialEnd : public FormOf<FrmTutorialEndControls>
{
public:
    void Form_Load() override;
    void cmdBackToSplash_Click();
    void cmdBeginGame_Click();

protected:
    WindowDesign design() const override;
    void createControls(ClientArea &area) override;
};

FrmTutorialEnd &frmTutorialEnd();
