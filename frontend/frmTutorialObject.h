#pragma once

#include "toolkit/Form.h"

struct FrmTutorialObjectControls {
    explicit FrmTutorialObjectControls(ClientArea &area);
    // The picture first: the texts are drawn over it.
    Image imgFullBowl;
    // In tab order.
    Label lblScenario;
    Label lblDescription;
    Label Label4;
    CommandButton cmdNext;
};

// The tutorial's second page: the story and what the game asks of the player.
class FrmTutorialObject : public FormOf<FrmTutorialObjectControls>
{
public:
    void Form_Load() override;
    void cmdNext_Click();

protected:
    WindowDesign design() const override;
    void createControls(ClientArea &area) override;
};

FrmTutorialObject &frmTutorialObject();
