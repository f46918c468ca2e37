#pragma once

#include "toolkit/Form.h"

struct FrmAboutControls {
    explicit FrmAboutControls(ClientArea &area);
    Label Label1;
    Image Image2;
    Image Image1;
};

// Who made the game, between an empty bowl and a full one.
class FrmAbout : public FormOf<FrmAboutControls>
{
public:
    void Form_Load() override;

protected:
    WindowDesign design() const override;
};

FrmAbout &frmAbout();
