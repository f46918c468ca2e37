/*
 * The tutorial's first page: a large centred welcome text with a Next button. On load it only
 * centres itself, since its caption is fixed at design. Next shows the object page and unloads
 * this one.
 */
#include "frontend/frmTutorialWelcome.h"

#include "core/Windows.h"
#include "frontend/LayoutPictures.h"
#include "frontend/TutorialPage.h"
#include "toolkit/Program.h"

FrmTutorialWelcome &frmTutorialWelcome()
{
    return Program::form<FrmTutorialWelcome>();
}

FrmTutorialWelcomeControls::FrmTutorialWelcomeControls(ClientArea &area) : lblWelcome(area), cmdNext(area)
{
    designLabel(lblWelcome, 840, 480, 3975, 2175, FontSpec{18, false},
                QStringLiteral("Welcome to Zumbel! There are a few things you are going to know before you begin... "
                               "click next to begin the tutorial"));
    // Centred across the label only; the text keeps its vertical place.
    lblWelcome.setAlignment(Qt::AlignHCenter);
    cmdNext.Move(4200, 2880, 1575, 615);
    cmdNext.setCaption(QStringLiteral("Next"));
    cmdNext.setTabIndex(1);
}

WindowDesign FrmTutorialWelcome::design() const
{
    return TutorialPage::design(QStringLiteral("Tutorial"));
}

void FrmTutorialWelcome::createControls(ClientArea &area)
{
    FormOf::createControls(area);
    ui().cmdNext.onClick([this] { cmdNext_Click(); });
}

void FrmTutorialWelcome::Form_Load()
{
    // The text is set at design, so centring is all Load does.
    TutorialPage::centreOnScreen(*this);
}

void FrmTutorialWelcome::cmdNext_Click()
{
    // The object page loads on show, and its Load also loads the game window hidden.
    Windows::show(Windows::TutorialObject);
    Unload();
}
