#include "tests/GameFixture.h"

void GameTest::SetUp()
{
    ProgramTest::SetUp();
    useDataFilesHere();
    writeFile(QStringLiteral("Files/LowScore"), "999\r\n");
    mdlMain::BombChance = 0.1f;
    mdlMain::LowScore = 999;
    for (int i = 0; i < mdlMain::KindCount; ++i)
        mdlMain::ObjectSizes(i) = ObjectSize{Integer(600 + 10 * i), Integer(500 + 10 * i)};
    // The run's pictures, as the loader leaves them: the kinds, the stages,
    // the donuts.
    for (int i = 0; i < FrmZumbelControls::SourceCount; ++i) {
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 13, 200, 200));
        sources_[static_cast<std::size_t>(i)] = Picture(image);
    }
    for (int i = 0; i < mdlMain::KindCount; ++i)
        RunPictures::kind(i) = source(i);
    for (int i = 0; i < FrmZumbelControls::StageCount; ++i)
        RunPictures::stage(i) = stage(i);
    RunPictures::donutBowl() = donuts();
}

void GameTest::startGame(int lives)
{
    mdlMain::LivesSetting = lives;
    frmZumbel().Show();
}

void GameTest::place(int slot, float left, float top, float size, bool bomb, bool rising, long long speedY)
{
    FallingObject &object = mdlMain::Objects(slot);
    object.Active = true;
    object.IsBomb = bomb;
    object.Rising = rising;
    object.SpeedY = speedY;
    object.SpeedX = 50;
    ui().imgObject(slot).Move(left, top, size, size);
    ui().imgObject(slot).setVisible(true);
}

void GameTest::catchFruit(int times)
{
    // A fruit under the cursor in slot 0, one tick.
    for (int i = 0; i < times && gameOpen(); ++i) {
        cursorAt(200, 200);
        place(0, 2500, 2100);
        game().tmrMain_Timer();
    }
}

void GameTest::loseFruit(int times)
{
    // A falling fruit whose lower edge is on the bottom line, one tick.
    for (int i = 0; i < times && gameOpen(); ++i) {
        cursorAt(0, 0);
        place(0, 2500, ui().lnBottom.Y1() - 900);
        game().tmrMain_Timer();
    }
}
