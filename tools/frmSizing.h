#pragma once

#include "core/Catalogue.h"
#include "toolkit/Form.h"
#include "toolkit/Numbers.h"

struct FrmSizingControls {
    explicit FrmSizingControls(ClientArea &area);
    // In tab order.
    CommandButton cmdSave;
    ScrollBar hsbWidth;
    ScrollBar vsbHeight;
    CommandButton Command1;
    Label lblStatus;
    Image imgCurrentObject;
    // One entry for each kind, in size index order.
    Menu mnuSelectObject;
#define ZUMBEL_KIND_ITEM(id, ...) Menu mnu##id;
    ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_ITEM)
#undef ZUMBEL_KIND_ITEM

    // The menu entry of each kind, by size index.
    Menu &kindItem(int sizeIndex);
};

// The sizing tool: pick a kind from the menu, then set its drawing size
// with the two bars while the preview shows it. Sizes change in memory at
// once; Save writes both size files.
class FrmSizing : public FormOf<FrmSizingControls>
{
public:
    // The kind being sized, kept while the window is closed.
    Integer SelectedIndex;

    void mnuKind_Click(int sizeIndex);
    void ShowSelectedKind();
    void vsbHeight_Change();
    void hsbWidth_Change();
    void cmdSave_Click();
    void Command1_Click();

protected:
    WindowDesign design() const override;
    void createControls(ClientArea &area) override;
};

FrmSizing &frmSizing();
