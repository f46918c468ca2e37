// New objects: a 7-in-1000 chance for every empty slot on every tick, a
// kind drawn at random, launched upward from the bottom line.
#include "game/frmZumbel.h"

#include "core/ObjectKinds.h"
#include "toolkit/Services.h"

#include <cmath>

using namespace mdlMain;

namespace {

constexpr int SpawnBelow = 8; // rolls 1 to 7 of 1000 launch
constexpr int LaunchUp = -150;
constexpr int Sideways = 50;
// The kind roll runs from 1 to one more than there are fruit: each fruit's
// kind number, and the last roll, which names no kind.
constexpr int KindRolls = ObjectKinds::FruitCount + 1;
constexpr int NoKind = KindRolls;

// A roll from 1 to n. Worked in double precision: in single precision the
// top draw (just under 1) times n plus 1 rounds up to n + 1.
int roll(int n)
{
    return static_cast<int>(std::floor(static_cast<double>(os().rnd()) * n + 1.0));
}

} // namespace

void FrmZumbel::TrySpawn()
{
    SpawnRoll = roll(1000);
    if (SpawnRoll >= SpawnBelow)
        return;
    slot().Rising = true;
    RollKind();
}

void FrmZumbel::RollKind()
{
    os().randomize();
    KindRoll = roll(KindRolls);
    LaunchObject();
}

void FrmZumbel::LaunchObject()
{
    LaunchSpeedY = LaunchUp;
    os().randomize();
    LaunchSpeedX = os().rnd() < 0.5f ? Sideways : -Sideways;
    // On the bottom line by the height the image has now (the slot's
    // previous object); the new kind's size keeps this top.
    slotImage().setTop(ui().lnBottom.Y1() - slotImage().Height());
    slot().SpeedY = LaunchSpeedY;
    slot().SpeedX = LaunchSpeedX;
    slotImage().setVisible(true);
    slot().Active = true;
    os().randomize();
    const bool bomb = os().rnd() <= BombChance;
    slot().IsBomb = false;
    if (bomb) {
        ApplyKind(ObjectKinds::Bomb);
        return;
    }
    // The last roll names no kind: a fruit must look like one, so the kind
    // is drawn again until it names a fruit.
    while (KindRoll == NoKind)
        KindRoll = roll(KindRolls);
    ApplyKind(ObjectKinds::sizeIndexOfKindNumber(KindRoll));
}

void FrmZumbel::ApplyKind(int sizeIndex)
{
    slotImage().setPicture(ui().kindImage(sizeIndex).picture());
    slotImage().setAccessibleName(QString::fromLatin1(ObjectKinds::kind(sizeIndex).caption));
    slotImage().setWidth(ObjectSizes(sizeIndex).Width);
    slotImage().setHeight(ObjectSizes(sizeIndex).Height);
    if (sizeIndex == ObjectKinds::Bomb)
        slot().IsBomb = true;
}
