#pragma once

#include "toolkit/Form.h"

struct FrmOptionsControls {
    explicit FrmOptionsControls(ClientArea &area);
    // In tab order.
    CommandButton cmdCheat;
    Label lblCheatActivated;
    CommandButton cmdSplash;
    CommandButton cmdResize;
    Label Label1;
    TextBox txtLives;
};

// The options: the number of lives a game starts with, the cheat, and the
// way to the sizing tool. The lives setting takes effect as it is typed;
// Save writes it to its file and goes back to the splash menu.
class FrmOptions : public FormOf<FrmOptionsControls>
{
public:
    void Form_Load() override;
    void ShowCheatState();
    void txtLives_Change();
    void cmdCheat_Click();
    void cmdResize_Click();
    void cmdSplash_Click();

protected:
    WindowDesign design() const override;
    void createControls(ClientArea &area) override;
};

FrmOptions &frmOptions();
