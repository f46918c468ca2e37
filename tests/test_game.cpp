/*
 * Tests the rules of one game tick on a game already started by SetUp: catching under the cursor,
 * the bottom line, rising and sideways motion, spawning from queued random draws, filling the
 * bowls, bombs, lives and the tick counters. The fixture's helpers position the cursor, place
 * objects in slots and catch or lose fruit, while the fake supplies draws, a clock and message
 * boxes. Tests call tmrMain_Timer for whole ticks or MoveObject and TrySpawn with CurrentSlot set
 * for single steps.
 */
#include "tests/GameFixture.h"

namespace {

using namespace mdlMain;

class RulesTest : public GameTest
{
protected:
    // The base SetUp runs first so the fixture is ready before the game starts.
    void SetUp() override
    {
        GameTest::SetUp();
        startGame();
    }
};

// With a 900-twip object the hot spot (3000, 2557) must lie strictly inside: left below 3000, left
// + 900 above 3000, top below 2557, top + 900 above 2557; so left 3000 or 2100 and top 2557 or
// 1657 sit on an edge and miss, one twip further in catches.
TEST_F(RulesTest, CatchNeedsTheHotSpotStrictlyInside)
{
    // The cursor at pixel (200, 200) is at MouseX 3000, MouseY 2557.
    struct Case {
        float left, top;
        bool caught;
    };
    const Case cases[] = {
        {2500, 2100, true},                      // well inside
        {2500, 2557, false}, {2500, 2556, true}, // top edge, one twip in
        {3000, 2100, false}, {2999, 2100, true}, // left edge
        {2500, 1657, false}, {2500, 1658, true}, // bottom edge
        {2100, 2100, false}, {2101, 2100, true}, // right edge
    };
    cursorAt(200, 200);
    EXPECT_EQ(game().MouseX(), 3000);
    EXPECT_EQ(game().MouseY(), 2557);
    for (const Case &c : cases) {
        game().Score = 0;
        place(1, c.left, c.top);
        game().tmrMain_Timer();
        EXPECT_EQ(!Objects(1).Active, c.caught) << c.left << "," << c.top;
        EXPECT_EQ(game().Score, c.caught ? 1 : 0);
        // Cleared so the next case finds the slot free.
        Objects(1).Active = false;
    }
}

// MouseY 8257 lies inside an object from 7740 to 8640, so it is caught within the same tick that
// puts its lower edge on the line, and it counts once.
TEST_F(RulesTest, ACaughtFruitScoresIsParkedAboveAndIsNotAlsoLost)
{
    cursorAt(200, 580);        // MouseY 8257, just above the bottom line at 8640
    place(2, 2500, 7740, 900); // lower edge on the line
    game().tmrMain_Timer();
    EXPECT_FALSE(Objects(2).Active);
    EXPECT_FALSE(ui().imgObject(2).Visible());
    EXPECT_EQ(game().Score, 1); // caught, not lost as well
    // Parked at -900, then moved once more while hidden.
    EXPECT_FLOAT_EQ(ui().imgObject(2).Top(), -900.0f + static_cast<float>(Objects(2).SpeedY));
    EXPECT_EQ(ui().lblScore.Caption(), QStringLiteral("1"));
}

// Both fruit in slots 1 and 3 are caught in one tick, scoring 2; Form_Activate then restarts the
// game for the bomb part.
TEST_F(RulesTest, TwoObjectsUnderTheCursorAreCaughtLowerSlotFirst)
{
    cursorAt(200, 200);
    place(1, 2500, 2100);
    place(3, 2500, 2100);
    game().tmrMain_Timer();
    EXPECT_FALSE(Objects(1).Active);
    EXPECT_FALSE(Objects(3).Active);
    EXPECT_EQ(game().Score, 2);

    // A bomb in the lower slot takes the last life first: the tick ends with
    // the game and the fruit in the higher slot is never caught.
    game().Form_Activate();
    game().Lives = 1;
    place(1, 2500, 2100, 900, true);
    place(3, 2500, 2100);
    game().tmrMain_Timer();
    EXPECT_EQ(fake->messages.last(), QStringLiteral("You lost!"));
    EXPECT_TRUE(Objects(3).Active);
    EXPECT_EQ(game().Score, 0);
}

TEST_F(RulesTest, BottomLine)
{
    struct Case {
        const char *what;
        float top;
        bool rising;
        bool bomb;
        bool lost;
        int score;
    };
    // The bottom line in twips; with 900-high objects a top of line - 900 puts the lower edge
    // exactly on it.
    const float line = 8640;
    // Only falling objects touching the line are lost: a lost fruit still adds 1 to the score, a
    // lost bomb adds nothing, and neither costs a life.
    const Case cases[] = {
        {"falling fruit exactly on the line", line - 900, false, false, true, 1},
        {"falling fruit one twip above", line - 901, false, false, false, 0},
        {"rising fruit on the line", line - 900, true, false, false, 0},
        {"falling bomb on the line", line - 900, false, true, true, 0},
    };
    for (const Case &c : cases) {
        game().Form_Activate();
        place(4, 5000, c.top, 900, c.bomb, c.rising, c.rising ? -150 : 10);
        game().tmrMain_Timer();
        EXPECT_EQ(!Objects(4).Active, c.lost) << c.what;
        EXPECT_EQ(game().Score, c.score) << c.what;
        EXPECT_EQ(game().Lives, 3) << c.what;
        EXPECT_EQ(ui().lblScore.Caption(), Num::CStr(c.score)) << c.what;
    }
}

// The rise ends in the same move that brings SpeedY to 0.
TEST_F(RulesTest, RisingEndsAfterTheMoveThatStopsTheClimb)
{
    place(0, 5000, 4000, 900, false, true, -2);
    game().tmrMain_Timer(); // -2 + 2 = 0: the climb has stopped
    EXPECT_EQ(Objects(0).SpeedY, 0);
    EXPECT_FALSE(Objects(0).Rising);
}

// At the starting UnitTwips the speed gains 2 per move and the object moves by the new speed: 148
// + 146 + … + 2 + 0 over 75 moves is 5550 twips up, while each move goes 50 sideways.
TEST_F(RulesTest, FlightOfALaunchedObject)
{
    place(0, 5000, 8000, 900, false, true, -150);
    const float start = ui().imgObject(0).Top();
    game().CurrentSlot = 0;
    game().MoveObject();
    EXPECT_EQ(Objects(0).SpeedY, -148);
    EXPECT_EQ(Objects(0).NewSpeedY, -148);
    for (int move = 2; move <= 75; ++move)
        game().MoveObject();
    EXPECT_EQ(Objects(0).SpeedY, 0);
    EXPECT_FLOAT_EQ(start - ui().imgObject(0).Top(), 5550);
    EXPECT_FLOAT_EQ(ui().imgObject(0).Left(), 5000 + 75 * 50);

    // With 300 twips a unit the step is 3: the climb stops on the 50th move.
    game().UnitTwips = 300;
    place(0, 5000, 8000, 900, false, true, -150);
    for (int move = 1; move <= 50; ++move)
        game().MoveObject();
    EXPECT_EQ(Objects(0).SpeedY, 0);
    EXPECT_FLOAT_EQ(8000 - ui().imgObject(0).Top(), 3675);
}

// An object that reaches or passes a wall has SpeedX reversed for the next move; it is not pulled
// back inside, so it can stand 30 past the right wall for one move.
TEST_F(RulesTest, SidewaysMotionTurnsAtTheWalls)
{
    game().CurrentSlot = 0;
    const float W = game().Width();
    // Right edge 20 short, moving right: 30 past, reversed, then 20 short again.
    place(0, W - 900 - 20, 4000);
    game().MoveObject();
    EXPECT_FLOAT_EQ(ui().imgObject(0).Left() + 900, W + 30);
    EXPECT_EQ(Objects(0).SpeedX, -50);
    game().MoveObject();
    EXPECT_FLOAT_EQ(ui().imgObject(0).Left() + 900, W - 20);
    EXPECT_EQ(Objects(0).SpeedX, -50);
    // Landing exactly on a wall reverses too.
    place(0, W - 950, 4000);
    game().MoveObject();
    EXPECT_EQ(Objects(0).SpeedX, -50);
    place(0, 60, 4000);
    Objects(0).SpeedX = -60;
    game().MoveObject();
    EXPECT_FLOAT_EQ(ui().imgObject(0).Left(), 0);
    EXPECT_EQ(Objects(0).SpeedX, 60);
}

// Draws are taken in the order spawn, kind, direction, bomb, and every queued draw must be used; a
// direction draw below 0.5 goes right (+50) and 0.5 or more left; bomb draws of 0.1 or less make a
// bomb, 0.11 does not.
TEST_F(RulesTest, SpawningChanceKindDirectionAndBomb)
{
    struct Case {
        const char *what;
        std::deque<float> draws; // spawn, kind, direction, bomb
        bool launched;
        bool bomb;
        long long speedX;
        int sizeIndex;
    };
    const Case cases[] = {
        {"roll 7 launches an apple to the right", {0.0069f, 0.0f, 0.4f, 0.5f}, true, false, 50, ObjectKinds::Apple},
        {"roll 8 does not", {0.0070f}, false, false, 0, -1},
        {"strawberry is kind 4, to the left", {0.0f, 0.1875f, 0.5f, 0.11f}, true, false, -50, ObjectKinds::Strawberry},
        {"a bomb draw of exactly the chance is the bomb", {0.0f, 0.0f, 0.9f, 0.1f}, true, true, -50, ObjectKinds::Bomb},
        {"the last roll names no kind: drawn again",
         {0.0f, 0.95f, 0.1f, 0.9f, 0.95f, 0.0625f},
         true,
         false,
         50,
         ObjectKinds::Apricot},
    };
    for (const Case &c : cases) {
        game().Form_Activate();
        game().CurrentSlot = 5;
        // Replaced each case so no draw is left over from the previous one.
        fake->draws = c.draws;
        game().TrySpawn();
        EXPECT_EQ(Objects(5).Active, c.launched) << c.what;
        EXPECT_TRUE(fake->draws.empty()) << c.what;
        if (!c.launched)
            continue;
        EXPECT_TRUE(Objects(5).Rising) << c.what;
        EXPECT_EQ(Objects(5).SpeedY, -150) << c.what;
        EXPECT_EQ(Objects(5).SpeedX, c.speedX) << c.what;
        EXPECT_EQ(Objects(5).IsBomb, c.bomb) << c.what;
        EXPECT_TRUE(ui().imgObject(5).picture().sameAs(source(c.sizeIndex))) << c.what;
        EXPECT_FLOAT_EQ(ui().imgObject(5).Width(), ObjectSizes(c.sizeIndex).Width) << c.what;
        EXPECT_FLOAT_EQ(ui().imgObject(5).Height(), ObjectSizes(c.sizeIndex).Height) << c.what;
    }
}

// A launch puts the object's lower edge on the line using the slot image's height before the new
// picture is set, so the first launch uses the designed 855 and the next uses the apple's height;
// Left is never changed.
TEST_F(RulesTest, ALaunchStandsOnTheLineByThePreviousHeightAndKeepsItsPlace)
{
    game().CurrentSlot = 2;
    const float column = ui().imgObject(2).Left();
    fake->draws = {0.0f, 0.0f, 0.1f, 0.5f};
    game().TrySpawn();
    // The slot's image was 855 high (its design), whatever the apple's size.
    EXPECT_FLOAT_EQ(ui().imgObject(2).Top(), 8640 - 855);
    EXPECT_FLOAT_EQ(ui().imgObject(2).Left(), column);
    // The next object in the slot starts where the last one was moved to,
    // placed by the apple's height.
    ui().imgObject(2).setLeft(777);
    Objects(2).Active = false;
    fake->draws = {0.0f, 0.0f, 0.1f, 0.05f};
    game().TrySpawn();
    EXPECT_FLOAT_EQ(ui().imgObject(2).Top(), 8640 - static_cast<float>(ObjectSizes(0).Height));
    EXPECT_FLOAT_EQ(ui().imgObject(2).Left(), 777);
    EXPECT_TRUE(Objects(2).IsBomb);
}

// A slot that launches in a tick is not moved in that tick, so its speed is still the launch
// speed.
TEST_F(RulesTest, ANewObjectWaitsForTheNextTick)
{
    fake->draws = {0.0f, 0.0f, 0.1f, 0.5f}; // slot 0 launches in this tick
    game().tmrMain_Timer();
    EXPECT_TRUE(Objects(0).Active);
    EXPECT_EQ(Objects(0).SpeedY, -150); // not moved yet
    EXPECT_EQ(game().MainTicks, 1);
}

// Each bowl takes 40 fruit and shows a new picture every 5: 5 gives picture 1, 35 picture 7, 40
// picture 8, and the 41st starts the next bowl; after 160 the last bowl is not shown yet, and 40
// more win, 799 under the 999 record.
TEST_F(RulesTest, TheBowlsFillPictureByPicture)
{
    struct Step {
        int caught; // in all, so far
        int bowl;
        int stage; // picture shown on `bowl`
        bool nextVisible;
    };
    const Step steps[] = {{1, 0, 0, false},  {4, 0, 0, false},  {5, 0, 1, false},  {35, 0, 7, false},
                          {40, 0, 8, false}, {41, 1, 0, false}, {160, 3, 8, false}};
    int caught = 0;
    for (const Step &s : steps) {
        catchFruit(s.caught - caught);
        caught = s.caught;
        EXPECT_TRUE(ui().imgBowl(s.bowl).Visible()) << s.caught;
        EXPECT_TRUE(ui().imgBowl(s.bowl).picture().sameAs(stage(s.stage))) << s.caught;
        EXPECT_EQ(ui().imgBowl(s.bowl + 1).Visible(), s.nextVisible) << s.caught;
    }
    EXPECT_EQ(game().Score, 160);
    catchFruit(40);
    settle();
    EXPECT_TRUE(PlayerWon);
    EXPECT_EQ(fake->messages.last(), QStringLiteral("You Won! You beat the record by 799 points!"));
    EXPECT_FALSE(game().isLoaded());
}

// 145 = 3 × 40 + 25, so bowl 3 shows picture 5; the bomb empties only that bowl, costs a life
// without changing the score, and restarts the fruit count at 1, so four more fruit make five and
// show picture 1.
TEST_F(RulesTest, ABombEmptiesTheBowlCostsALifeAndFlashes)
{
    catchFruit(3 * 40 + 25); // bowl 4 at its fifth picture
    int flashes = 0;
    fake->onProcessEvents = [&] { flashes += ui().shpExplosion.Visible() ? 1 : 0; };
    const std::uint32_t before = fake->clock;
    cursorAt(200, 200);
    place(6, 2500, 2100, 900, true);
    game().tmrMain_Timer();
    EXPECT_EQ(game().Lives, 2);
    EXPECT_EQ(game().StageFruit, 1);
    EXPECT_EQ(game().BowlStage, 0);
    EXPECT_TRUE(ui().imgBowl(3).picture().sameAs(stage(0)));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ui().imgBowl(i).picture().sameAs(stage(8)));
    EXPECT_EQ(ui().lblLives.Caption(), QStringLiteral(" 3")); // until the next fruit
    EXPECT_EQ(game().Score, 145);
    // The flashes take at least 500 ms on the fake clock, and the explosion is visible at 30
    // event-processing calls.
    EXPECT_GE(fake->clock - before, 500u);
    EXPECT_EQ(flashes, 3 * 10); // three flashes of ten slices each
    EXPECT_FALSE(ui().shpExplosion.Visible());
    catchFruit(4);
    EXPECT_TRUE(ui().imgBowl(3).picture().sameAs(stage(1)));
    EXPECT_EQ(ui().lblLives.Caption(), QStringLiteral(" 2"));
}

// A bomb that takes the last life ends the game at once, clears PlayerWon and adds no sleeps
// beyond the ten of the setup wait.
TEST_F(RulesTest, TheLastLifeEndsTheGameWithoutFlashes)
{
    PlayerWon = true; // an earlier game was won
    game().Lives = 1;
    cursorAt(200, 200);
    place(6, 2500, 2100, 900, true);
    game().tmrMain_Timer();
    settle();
    EXPECT_FALSE(PlayerWon);
    EXPECT_EQ(fake->messages, QStringList{QStringLiteral("You lost!")});
    EXPECT_FALSE(game().isLoaded());
    EXPECT_EQ(fake->sleeps.size(), 10u); // only the setup's wait
}

// The game ends only when a bomb brings Lives to 0, so starting at -1 three bombs leave -4 with
// the game still open.
TEST_F(RulesTest, NegativeLivesNeverRunOut)
{
    game().Form_Activate();
    game().Lives = -1;
    game().UpdateStatus();
    EXPECT_EQ(ui().lblLives.Caption(), QStringLiteral("-1"));
    for (int bomb = 0; bomb < 3; ++bomb) {
        cursorAt(200, 200);
        place(6, 2500, 2100, 900, true);
        game().tmrMain_Timer();
    }
    EXPECT_EQ(game().Lives, -4);
    EXPECT_TRUE(gameOpen());
}

// 12 caught plus 3 lost give 15, while the bowl counts caught fruit only: 12 is two past the
// second picture change at 10.
TEST_F(RulesTest, TheScoreCountsCaughtAndLostFruit)
{
    catchFruit(12);
    loseFruit(3);
    EXPECT_EQ(ui().lblScore.Caption(), QStringLiteral("15"));
    EXPECT_EQ(game().StageFruit, 2); // lost fruit do not fill the bowl
}

// Both counters stop at 32767, the largest 16-bit signed value, instead of wrapping, and the tick
// still runs.
TEST_F(RulesTest, TickCountersStopAtTheirLimitAndTheGameGoesOn)
{
    game().MainTicks = 32767;
    game().SubTicks = 32767;
    game().tmrMain_Timer();
    game().tmrSub_Timer();
    EXPECT_EQ(game().MainTicks, 32767);
    EXPECT_EQ(game().SubTicks, 32767);
}

} // namespace
