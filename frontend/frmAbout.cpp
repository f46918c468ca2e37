/*
 * The about window: a credits label between two stretched pictures at fixed twip positions, in a
 * fixed client size. Its Load swaps the label's placeholder caption for the credit lines.
 */
#include "frontend/frmAbout.h"

#include "frontend/LayoutPictures.h"
#include "toolkit/Program.h"

FrmAbout &frmAbout()
{
    return Program::form<FrmAbout>();
}

FrmAboutControls::FrmAboutControls(ClientArea &area) : Label1(area), Image2(area), Image1(area)
{
    // "Label1" is only a placeholder; Form_Load overwrites it.
    designLabel(Label1, 600, 360, 3375, 1455, FontSpec{12, false}, QStringLiteral("Label1"));
    designImage(Image2, 120, 1800, 1980, 1860, QStringLiteral("about_emptybowl.png"), QStringLiteral("Empty bowl"));
    designImage(Image1, 2280, 1800, 1980, 1860, QStringLiteral("about_fullbowl.png"), QStringLiteral("Full bowl"));
}

WindowDesign FrmAbout::design() const
{
    WindowDesign d;
    d.caption = QStringLiteral("About Zumbel");
    d.clientWidth = 4680;
    d.clientHeight = 3090;
    d.readWhole = true;
    return d;
}

void FrmAbout::Form_Load()
{
    // The three lines are split by CR LF pairs.
    ui().Label1.setCaption(QStringLiteral("Zumbel, by the Zumbel team\r\n"
                                          "Written in a school programming class\r\n"
                                          "All rights reserved by the Zumbel team, 2026."));
}
