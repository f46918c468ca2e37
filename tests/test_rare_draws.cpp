// The rarest draws of the random source, and what the event dispatch does
// with an exception that no rule expects.
#include "tests/GameFixture.h"

#include <cmath>
#include <new>
#include <stdexcept>

namespace {

using namespace mdlMain;

using RareDrawsTest = GameTest;

// The largest single-precision draw below 1.
const float TopDraw = 1.0f - std::ldexp(1.0f, -24);

TEST_F(RareDrawsTest, TheTopDrawRollsTheTopNumberAndNoMore)
{
    game().Form_Activate();
    game().CurrentSlot = 3;
    fake->draws = {TopDraw};
    game().TrySpawn();
    EXPECT_EQ(game().SpawnRoll, 1000);
    EXPECT_FALSE(Objects(3).Active);

    // The kind roll's top number, which names no kind and is drawn again.
    fake->draws = {0.0f, TopDraw, 0.1f, 0.5f, 0.0f};
    game().TrySpawn();
    EXPECT_TRUE(fake->draws.empty());
    EXPECT_TRUE(Objects(3).Active);
    EXPECT_FALSE(Objects(3).IsBomb);
    EXPECT_EQ(game().KindRoll, 1);
    EXPECT_TRUE(ui().imgObject(3).picture().sameAs(source(0))); // the apple
}

TEST_F(RareDrawsTest, TheDispatchTurnsAnyExceptionIntoTheErrorMessage)
{
    struct Case {
        const char *what;
        std::function<void()> handler;
        const char *message;
    };
    const Case cases[] = {
        {"a standard exception", [] { throw std::out_of_range("kind 17"); },
         "Run-time error '51':\n\nInternal error\n\nkind 17"},
        {"no memory left", [] { throw std::bad_alloc(); }, "Run-time error '7':\n\nOut of memory"},
    };
    for (const Case &c : cases) {
        fake->errors.clear();
        int status = 0;
        try {
            Program::Dispatch(c.handler);
        } catch (const ProgramEnded &ended) {
            status = ended.status;
        }
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_EQ(fake->errors, QStringList{QString::fromLatin1(c.message)}) << c.what;
    }
}

} // namespace
