#include "frontend/frmLoading.h"

#include "core/DataFiles.h"
#include "core/DataFolder.h"
#include "core/ObjectKinds.h"
#include "core/RunPictures.h"
#include "core/Windows.h"
#include "core/mdlMain.h"
#include "toolkit/Program.h"

using namespace mdlMain;

namespace {

constexpr int StepWaitMs = 100;

Picture loadPicture(const QString &folder, const char *file)
{
    return LoadPicture(folder + QLatin1Char('/') + QLatin1String(Catalogue::PictureFolder) + QLatin1Char('/') +
                       QLatin1String(file));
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
    imgObjectLoader.setAccessibleName(QStringLiteral("Loading"));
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
    DataFiles::NameDataFiles(files);
    DataFiles::LoadDataFiles();
    loadPictures();
    // The game window, hidden, with the run's pictures and the bowl cursor.
    Windows::load(Windows::Game);
    BombChance = 0.1f;
    CheatActive = false;
    PlayerWon = false;
    Windows::show(Windows::Splash);
    Unload();
}

// Every picture into the run's store, once. The kinds come in the loader's
// order, each with a progress step; the splash background among them, and
// the splash window then takes it.
void FrmLoading::loadPictures()
{
    const QString folder = Program::folder();
    for (int place = 1; place <= ObjectKinds::Count; ++place) {
        const ObjectKind &kind = ObjectKinds::kind(ObjectKinds::sizeIndexOfLoadPlace(place));
        Picture &picture = RunPictures::kind(kind.sizeIndex);
        picture = loadPicture(folder, kind.pictureFile);
        if (kind.progress == LoaderProgress::Shows)
            ui().imgObjectLoader.setPicture(picture);
        ShowLoadStep();
        if (place == Catalogue::SplashLoadsAfter) {
            RunPictures::splash() = loadPicture(folder, Catalogue::SplashFile);
            Windows::load(Windows::Splash);
        }
    }
    for (int stage = 0; stage < RunPictures::StageCount; ++stage)
        RunPictures::stage(stage) = loadPicture(folder, Catalogue::StageFiles[stage]);
    RunPictures::donutBowl() = loadPicture(folder, Catalogue::DonutBowlFile);
    RunPictures::cursor() = loadPicture(folder, Catalogue::CursorFile);
}

// Every step shows the picture at the Apple size, placed where an
// Apricot-sized picture would be centred.
void FrmLoading::ShowLoadStep()
{
    Image &progress = ui().imgObjectLoader;
    const ObjectSize &apple = ObjectSizes(ObjectKinds::Apple);
    const ObjectSize &apricot = ObjectSizes(ObjectKinds::Apricot);
    progress.setHeight(static_cast<float>(apple.Height));
    progress.setWidth(static_cast<float>(apple.Width));
    progress.setTop(Height() / 2 - static_cast<float>(apricot.Height) / 2);
    progress.setLeft(Width() / 2 - static_cast<float>(apricot.Width) / 2);
    PacedWait(StepWaitMs);
}
