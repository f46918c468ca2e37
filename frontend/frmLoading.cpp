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
    const char *file; // in the Images folder
    // Keeps the picture in the run's store and gives it to the game
    // window's source image, which it returns; none for the splash.
    std::function<Image &(const Picture &)> place;
    bool progress;  // a progress step follows
    bool showsThis; // the progress image takes this picture
};

Image &placed(Picture &stored, Image &source, const Picture &picture)
{
    stored = picture;
    source.setPicture(picture);
    return source;
}

// A kind's picture, a progress step after it that shows it.
PictureRow kindRow(int sizeIndex, bool showsThis = true)
{
    return {ObjectKinds::kind(sizeIndex).pictureFile,
            [sizeIndex](const Picture &picture) -> Image & {
                return placed(RunPictures::kind(sizeIndex), frmZumbel().ui().kindImage(sizeIndex), picture);
            },
            true, showsThis};
}

// A bowl stage's picture, no progress step.
PictureRow stageRow(int stage)
{
    return {Catalogue::StageFiles[stage],
            [stage](const Picture &picture) -> Image & {
                return placed(RunPictures::stage(stage), frmZumbel().ui().stageImage(stage), picture);
            },
            false, false};
}

QString picturePath(const QString &folder, const char *file)
{
    return folder + QLatin1Char('/') + QLatin1String(Catalogue::PictureFolder) + QLatin1Char('/') + QLatin1String(file);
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
    {
        // No other copy of the game saves between these steps.
        const DataFiles::HeldFiles held;
        DataFiles::RemoveLeftoverSaves();
        DataFiles::CreateDataFiles();
        DataFiles::ReadSizeFile(WidthsFile, DataFiles::SizeField::Width);
        DataFiles::ReadSizeFile(HeightsFile, DataFiles::SizeField::Height);
        DataFiles::ReadNumberFile(LivesFile, LivesSetting);
        DataFiles::ReadNumberFile(LowScoreFile, LowScore);
        DataFiles::ApplyFileDefaults();
    }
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
    using namespace ObjectKinds;
    // clang-format off
    std::vector<PictureRow> rows{
        kindRow(Apple),
        kindRow(Apricot, false), // the Apple picture stays
        kindRow(Banana),
        kindRow(Blackberry),
        kindRow(Blueberry),
        kindRow(Grape),
        kindRow(Lemon),
        kindRow(Lime),
        kindRow(Peach),
        kindRow(Pear),
        kindRow(Plum),
        kindRow(Pomegranate),
        kindRow(Orange),
        {Catalogue::SplashFile, nullptr, false, false},
        kindRow(Raspberry),
        kindRow(Strawberry),
        kindRow(Bomb),
    };
    // clang-format on
    for (int stage = 0; stage < FrmZumbelControls::StageCount; ++stage)
        rows.push_back(stageRow(stage));
    rows.push_back({Catalogue::DonutBowlFile,
                    [](const Picture &picture) -> Image & {
                        return placed(RunPictures::donutBowl(), frmZumbel().ui().imgDonutBowl, picture);
                    },
                    false, false});
    for (const PictureRow &row : rows) {
        const Picture picture = LoadPicture(picturePath(folder, row.file));
        if (!row.place) {
            frmSplash().setPicture(picture);
            continue;
        }
        const Image &target = row.place(picture);
        if (row.showsThis)
            ui().imgObjectLoader.setPicture(target.picture());
        if (row.progress)
            ShowLoadStep();
    }
    frmZumbel().setMouseIcon(LoadPicture(picturePath(folder, Catalogue::CursorFile)));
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
