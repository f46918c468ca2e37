/*
 * Checks PacedWait against the fixture's fake clock, sleep log and event counter. It looks at the
 * sleeps requested, how often events are processed, and that the clock moves by exactly the
 * requested wait, including across a 32-bit wrap.
 */
#include "tests/Fixture.h"

#include <vector>

namespace {

using mdlMain::PacedWait;

class PacedWaitTest : public ProgramTest
{
};

TEST_F(PacedWaitTest, SleepsInSlicesOfATenthCappedAt300)
{
    struct Case {
        int wait;
        std::vector<std::uint32_t> sleeps;
        int processed;
    };
    // Slices are a tenth of the wait, capped at 300 ms. 1000 gives ten sleeps of 100, and 4000 (a
    // tenth is 400) gives thirteen of 300 plus a last 100. A zero or negative wait still processes
    // events once and never sleeps.
    const std::vector<Case> cases{
        {0, {}, 1},
        {-40, {}, 1},
        {1000, std::vector<std::uint32_t>(10, 100), 10},
        {4000, {300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 100}, 14},
    };
    for (const Case &c : cases) {
        fake->sleeps.clear();
        fake->processed = 0;
        const std::uint32_t start = fake->clock;
        PacedWait(c.wait);
        EXPECT_EQ(fake->sleeps, c.sleeps) << c.wait;
        EXPECT_EQ(fake->processed, c.processed) << c.wait;
        EXPECT_EQ(fake->clock - start, c.wait > 0 ? static_cast<std::uint32_t>(c.wait) : 0u) << c.wait;
    }
}

TEST_F(PacedWaitTest, ShortWaitAlternatesZeroSleepsWithEventsAndNoFinalSleep)
{
    // Each round of events takes a millisecond.
    int rounds = 0;
    // Every round after the first moves the clock 1 ms. A 5 ms wait has a tenth of 0, so it takes
    // five zero-length sleeps and six rounds of events.
    fake->onProcessEvents = [&] {
        if (rounds++ > 0)
            fake->clock += 1;
    };
    const std::uint32_t start = fake->clock;
    PacedWait(5);
    EXPECT_EQ(fake->clock - start, 5u);
    EXPECT_EQ(fake->sleeps, std::vector<std::uint32_t>(5, 0));
    EXPECT_EQ(rounds, 6);
}

TEST_F(PacedWaitTest, EndsWithOneShorterSleepOfExactlyTheRest)
{
    // Events take 30 ms once: the 100 ms steps no longer meet the deadline.
    bool slow = true;
    // After the first round's 30 ms, nine 100 ms sleeps bring the clock to 930, and the last sleep
    // is cut to the remaining 70.
    fake->onProcessEvents = [&] {
        if (slow)
            fake->clock += 30;
        slow = false;
    };
    const std::uint32_t start = fake->clock;
    PacedWait(1000);
    EXPECT_EQ(fake->sleeps.back(), 70u);
    EXPECT_EQ(fake->clock - start, 1000u);
}

TEST_F(PacedWaitTest, WaitsTheWholeTimeAcrossTheClocksWrap)
{
    // One start sits just below the signed 31-bit boundary and one lets a 1000 ms wait pass the
    // unsigned wrap. Elapsed time is taken by unsigned subtraction, so both must come to 1000.
    for (std::uint32_t start : {0x7FFFFF00u, 0xFFFFFF00u}) {
        fake->clock = start;
        fake->sleeps.clear();
        PacedWait(1000);
        EXPECT_EQ(static_cast<std::uint32_t>(fake->clock - start), 1000u);
        EXPECT_EQ(fake->sleeps.size(), 10u);
    }
}

} // namespace
