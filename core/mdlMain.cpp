#include "core/mdlMain.h"

#include "toolkit/Services.h"

namespace mdlMain {

void PacedWait(std::int32_t milliseconds)
{
    const std::uint32_t start = os().timeGetTime();
    std::int32_t slice = milliseconds / 10;
    if (slice > 300)
        slice = 300;
    // The deadline is start + milliseconds; measuring the time passed as an
    // unsigned difference keeps the wait right across the clock's wrap.
    const auto remaining = [&] {
        const std::uint32_t passed = os().timeGetTime() - start;
        return static_cast<std::int64_t>(milliseconds) - static_cast<std::int64_t>(passed);
    };
    os().processEvents();
    std::int64_t left = remaining();
    while (left > slice) {
        os().sleep(static_cast<std::uint32_t>(slice));
        os().processEvents();
        left = remaining();
    }
    if (left > 0)
        os().sleep(static_cast<std::uint32_t>(left));
}

void reset()
{
    Objects = {};
    ObjectSizes = {};
    WidthsFile.clear();
    HeightsFile.clear();
    LivesFile.clear();
    LowScoreFile.clear();
    PlayerWon = false;
    CheatActive = false;
    BombChance = 0.0f;
    TroubleshootOn = false;
    LivesSetting = 0;
    LowScore = 0;
    WidthsText.clear();
    HeightsText.clear();
}

} // namespace mdlMain
