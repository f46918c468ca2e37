#pragma once

#include "toolkit/Form.h"

struct FrmTutorialWelcomeControls {
    explicit FrmTutorialWelcomeControls(ClientArea &area);
    // In tab order.
    Label lblWelcome;
    CommandButton cmdNext;
};

// The tutorial's first page: a welcome, then on to the object of the game.
class FrmTutorialWelcome : public FormOf<FrmTutorialWelcomeControls>
{
public:
    void Form_Load() override;
    void cmdNext_Click();

protected:
    WindowDesign design() const override;
    void createControls(ClientArea &area) override;
};

FrmTutorialWelcome &frmTutorialWelcome();
