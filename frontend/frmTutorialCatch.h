#pragma once

#include "toolkit/Form.h"

struct FrmTutorialCatchControls {
    explicit FrmTutorialCatchControls(ClientArea &area);
    // In tab order.
    CommandButton cmdNext;
    Label lblDirections;
    Label lblWarnings;
    Label lblBombWarning;
    Image Image1;
    Image Image2;
};

// The tutorial's third page: how to catch, and what to beware of.
class FrmTutorialCatch : public FormOf<FrmTutorialCatchControls>
{
public:
    void Form_Load() override;
    void cmdNext_Click();

protected:
    WindowDesign design() const override;
    void createControls(ClientArea &area) override;
};

FrmTutorialCatch &frmTutorialCatch();
