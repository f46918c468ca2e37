#pragma once

#include "toolkit/Form.h"

struct FrmLoadingControls {
    explicit FrmLoadingControls(ClientArea &area);
    Image imgObjectLoader;
};

// The loader: the whole start of the program runs in its Load. It reads
// the data files, loads every picture with a progress step for each fruit
// and the bomb, hands over to the splash menu and closes itself.
class FrmLoading : public FormOf<FrmLoadingControls>
{
public:
    void Form_Load() override;

protected:
    WindowDesign design() const override;

private:
    void loadPictures();
    void ShowLoadStep();
};

FrmLoading &frmLoading();
