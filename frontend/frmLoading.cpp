#include "frontend/frmLoading.h"

#include "core/DataFiles.h"
#include "core/DataFolder.h"
#include "core/ObjectKinds.h"
#include "core/mdlMain.h"
#include "frontend/frmSplash.h"
#include "game/frmZumbel.h"
#include "toolkit/Program.h"

#include <functional>

using namespace mdlMain;

namespace {

constexpr int StepWaitMs = 100;

// One picture of the start, in loading order.
struct PictureRow {
    const char *suffix;
    std::function<Image *()> target; // nullptr: not an image control
    bool progress;                   // a progress step follows
    bool showsThis;                  // the progress image takes this picture
};

Image *kind(const char *name)
{
    for (const ObjectKind &k : ObjectKinds::Table) {
        if (QLatin1String(k.name) == QLatin1String(name))
            return &frmZumbel().ui().kindImage(k.sizeIndex);
    }
    return nullptr;
}

std::function<Image *()> kindTarget(const char *name)
{
    return [name] { return kind(name); };
}

std::function<Image *()> stageTarget(int stage)
{
    return [stage] { return &frmZumbel().ui().stageImage(stage); };
}

} // namespace

FrmLoading &frmLoading()
{
    return Program::form<FrmLoading>();
}

FrmLoadingControls::FrmLoadingControls(ClientArea &area) : imgObjectLoader(area)
{
    imgObjectLoader.Move(840, 120, 2175, 2055);
    imgObjectLoader.setStretch(true);
}

WindowDesign FrmLoading::design() const
{
    WindowDesign d;
    d.caption = QStringLiteral("Loading");
    d.clientWidth = 4140;
    d.clientHeight = 2790;
    d.background = Qt::white;
    d.sizable = false;
    d.inTaskBar = false;
    d.controlBox = false;
    return d;
}

void FrmLoading::Form_Load()
{
    Show();
    const QString files = DataFolder::Choose(DataFolder::ThisRun());
    WidthsFile = files + QStringLiteral("/ImageWidths");
    HeightsFile = files + QStringLiteral("/ImageHeights");
    LivesFile = files + QStringLiteral("/Lives");
    LowScoreFile = files + QStringLiteral("/LowScore");
    DataFiles::RemoveLeftoverSaves();
    DataFiles::CreateDataFiles();
    DataFiles::ReadSizeFile(WidthsFile, DataFiles::SizeField::Width);
    DataFiles::ReadSizeFile(HeightsFile, DataFiles::SizeField::Height);
    DataFiles::ReadNumberFile(LivesFile, LivesSetting);
    DataFiles::ReadNumberFile(LowScoreFile, LowScore);
    DataFiles::ApplyFileDefaults();
    loadPictures();
    frmZumbel().setMousePointer(99);
    BombChance = 0.1f;
    CheatActive = false;
    PlayerWon = false;
    frmSplash().Show();
    Unload();
}

void FrmLoading::loadPictures()
{
    const QString folder = Program::folder();
    const std::vector<PictureRow> rows{
        {"/Images/Apple.jpg", kindTarget("Apple"), true, true},
        {"/Images/Apricot.jpg", kindTarget("Apricot"), true, false}, // the Apple picture stays
        {"/Images/Banana.jpg", kindTarget("Banana"), true, true},
        {"/Images/Blackberry.jpg", kindTarget("Blackberry"), true, true},
        {"/Images/Blueberry.jpg", kindTarget("Blueberry"), true, true},
        {"/Images/Grape.jpg", kindTarget("Grape"), true, true},
        {"/Images/Lemon.jpg", kindTarget("Lemon"), true, true},
        {"/Images/Lime.jpg", kindTarget("Lime"), true, true},
        {"/Images/Peach.jpg", kindTarget("Peach"), true, true},
        {"/Images/Pear.jpg", kindTarget("Pear"), true, true},
        {"/Images/Plum.jpg", kindTarget("Plum"), true, true},
        {"/Images/Pomegranate.jpg", kindTarget("Pomegranate"), true, true},
        {"/Images/Orange.jpg", kindTarget("Orange"), true, true},
        {"/Images/Splash.jpg", nullptr, false, false},
        {"/Images/Raspberry.jpg", kindTarget("Raspberry"), true, true},
        {"/Images/Strawberry.jpg", kindTarget("Strawberry"), true, true},
        {"/Images/Bomb.jpg", kindTarget("Bomb"), true, true},
        {"/Images/EmptyBowl.jpg", stageTarget(0), false, false},
        {"/Images/1Fruit.jpg", stageTarget(1), false, false},
        {"/Images/2Fruit.jpg", stageTarget(2), false, false},
        {"/Images/3Fruit.jpg", stageTarget(3), false, false},
        {"/Images/4Fruit.jpg", stageTarget(4), false, false},
        {"/Images/5Fruit.jpg", stageTarget(5), false, false},
        {"/Images/6Fruit.jpg", stageTarget(6), false, false},
        {"/Images/7Fruit.jpg", stageTarget(7), false, false},
        {"/Images/FullBowl.jpg", stageTarget(8), false, false},
        {"/Images/DonutBowl.jpg", [] { return &frmZumbel().ui().imgDonutBowl; }, false, false},
    };
    for (const PictureRow &row : rows) {
        const Picture picture = LoadPicture(folder + QLatin1String(row.suffix));
        if (!row.target) {
            frmSplash().setPicture(picture);
            continue;
        }
        Image &target = *row.target();
        target.setPicture(picture);
        if (row.showsThis)
            ui().imgObjectLoader.setPicture(target.picture());
        if (row.progress)
            ShowLoadStep();
    }
    frmZumbel().setMouseIcon(LoadPicture(folder + QStringLiteral("/Images/Cursor.ico")));
}

// Every step shows the picture at the Apple size, placed where an
// Apricot-sized picture would be centred.
void FrmLoading::ShowLoadStep()
{
    Image &progress = ui().imgObjectLoader;
    progress.setHeight(static_cast<float>(ObjectSizes(0).Height));
    progress.setWidth(static_cast<float>(ObjectSizes(0).Width));
    progress.setTop(Height() / 2 - static_cast<float>(ObjectSizes(1).Height) / 2);
    progress.setLeft(Width() / 2 - static_cast<float>(ObjectSizes(1).Width) / 2);
    PacedWait(StepWaitMs);
}
