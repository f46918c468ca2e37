/*
 * Runs the sizing tool, which edits the shared ObjectSizes table one kind at a time. The kind list
 * macro ZUMBEL_OBJECT_KINDS generates one menu entry per kind, and createControls wires each entry
 * to mnuKind_Click with its own size index. Choosing a kind sets SelectedIndex, loads its picture
 * and pushes its stored size into the bars and the preview. Moving a bar writes the new value back
 * into ObjectSizes at once and enables Save, and Save writes the size files and disables itself.
 */
#include "tools/frmSizing.h"

#include "core/DataFiles.h"
#include "core/ObjectKinds.h"
#include "core/RunPictures.h"
#include "core/mdlMain.h"
#include "toolkit/Program.h"
#include "toolkit/Services.h"

#include <array>
#include <functional>

using namespace mdlMain;

FrmSizing &frmSizing()
{
    return Program::form<FrmSizing>();
}

FrmSizingControls::FrmSizingControls(ClientArea &area)
    : cmdSave(area), hsbWidth(area, Qt::Horizontal), vsbHeight(area, Qt::Vertical), Command1(area), lblStatus(area),
      imgCurrentObject(area), mnuSelectObject(area, QStringLiteral("Select Object"))
#define ZUMBEL_KIND_ITEM(id, file, caption, ...) , mnu##id(mnuSelectObject, QStringLiteral(caption))
                                  ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_ITEM)
#undef ZUMBEL_KIND_ITEM
{
    cmdSave.Move(2040, 3000, 1335, 615);
    cmdSave.setCaption(QStringLiteral("Save"));
    cmdSave.setTabIndex(0);
    hsbWidth.Move(960, 2520, 3015, 375);
    // Widths run from 500 to 2000, so a stored width of 2500 cannot be shown here;
    // ShowSelectedKind then leaves the bar in place while the preview still takes 2500.
    hsbWidth.setRange(500, 2000);
    hsbWidth.setSteps(1, 1);
    hsbWidth.setValue(500);
    hsbWidth.setTabIndex(1);
    hsbWidth.setAccessibleName(QStringLiteral("Width"));
    vsbHeight.Move(4080, 480, 375, 2295);
    // Heights get a wider range, from 500 to 3000.
    vsbHeight.setRange(500, 3000);
    vsbHeight.setSteps(1, 1);
    vsbHeight.setValue(500);
    vsbHeight.setTabIndex(2);
    vsbHeight.setAccessibleName(QStringLiteral("Height"));
    Command1.Move(360, 3480, 615, 375);
    Command1.setCaption(QStringLiteral("Close"));
    Command1.setTabIndex(3);
    lblStatus.Move(2040, 3720, 1335, 495);
    imgCurrentObject.Move(1440, 300, 2415, 1575);
    imgCurrentObject.setStretch(true);
    imgCurrentObject.setAccessibleName(QStringLiteral("Preview"));
}

Menu &FrmSizingControls::kindItem(int sizeIndex)
{
    using C = FrmSizingControls;
    // Built from the same kind list as the members, so entry i points at the menu of the i-th
    // kind; at() throws std::out_of_range for an index below 0 or at least KindCount.
    constexpr std::array<Menu C::*, KindCount> items{
#define ZUMBEL_KIND_ITEM(id, ...) &C::mnu##id,
        ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_ITEM)
#undef ZUMBEL_KIND_ITEM
    };
    return this->*items.at(static_cast<std::size_t>(sizeIndex));
}

WindowDesign FrmSizing::design() const
{
    WindowDesign d;
    d.caption = QStringLiteral("Resize Your Fruit!");
    d.clientWidth = 5205;
    d.clientHeight = 4230;
    d.background = Qt::white;
    return d;
}

void FrmSizing::createControls(ClientArea &area)
{
    FormOf::createControls(area);
    FrmSizingControls &c = ui();
    for (int i = 0; i < KindCount; ++i)
        c.kindItem(i).onClick([this, i] { mnuKind_Click(i); });
    c.vsbHeight.onChange([this] { vsbHeight_Change(); });
    c.hsbWidth.onChange([this] { hsbWidth_Change(); });
    c.cmdSave.onClick([this] { cmdSave_Click(); });
    c.Command1.onClick([this] { Command1_Click(); });
}

// The preview shows the game's own picture of the kind.
void FrmSizing::mnuKind_Click(int sizeIndex)
{
    SelectedIndex = sizeIndex;
    ui().imgCurrentObject.setPicture(RunPictures::kind(sizeIndex));
    ui().imgCurrentObject.setAccessibleName(QString::fromLatin1(ObjectKinds::kind(sizeIndex).caption));
    ShowSelectedKind();
}

// The bars and the preview take the kind's stored size. A size that a bar
// cannot show leaves that bar where it is; the preview takes it all the same.
void FrmSizing::ShowSelectedKind()
{
    FrmSizingControls &c = ui();
    // Each assignment is wrapped on its own, so one that fails does not stop the rest.
    PassOverErrors([&] { c.vsbHeight.setValue(ObjectSizes(SelectedIndex).Height); });
    PassOverErrors([&] { c.hsbWidth.setValue(ObjectSizes(SelectedIndex).Width); });
    PassOverErrors([&] { c.imgCurrentObject.setWidth(static_cast<float>(ObjectSizes(SelectedIndex).Width)); });
    PassOverErrors([&] { c.imgCurrentObject.setHeight(static_cast<float>(ObjectSizes(SelectedIndex).Height)); });
}

void FrmSizing::vsbHeight_Change()
{
    FrmSizingControls &c = ui();
    c.imgCurrentObject.setHeight(static_cast<float>(c.vsbHeight.Value()));
    // The value is stored under whatever kind SelectedIndex holds at the moment the bar moves.
    ObjectSizes(SelectedIndex).Height = c.vsbHeight.Value();
    c.lblStatus.setCaption(QStringLiteral("UnsavedChanges"));
    c.cmdSave.setEnabled(true);
}

void FrmSizing::hsbWidth_Change()
{
    FrmSizingControls &c = ui();
    c.imgCurrentObject.setWidth(static_cast<float>(c.hsbWidth.Value()));
    ObjectSizes(SelectedIndex).Width = c.hsbWidth.Value();
    // The pear's size as it stands, width and height, to check its shape.
    if (SelectedIndex == ObjectKinds::Pear)
        os().messageBox(Num::CStr(ObjectSizes(ObjectKinds::Pear).Width) +
                        Num::CStr(ObjectSizes(ObjectKinds::Pear).Height));
    c.lblStatus.setCaption(QStringLiteral("Unsaved Changes"));
    c.cmdSave.setEnabled(true);
}

void FrmSizing::cmdSave_Click()
{
    DataFiles::WriteSizeFiles();
    ui().lblStatus.setCaption(QStringLiteral("Changes Saved"));
    // Save stays disabled until a bar changes again.
    ui().cmdSave.setEnabled(false);
}

// Closing keeps the sizes in memory as they are, saved or not.
void FrmSizing::Command1_Click()
{
    Unload();
}
