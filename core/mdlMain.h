#pragma once

#include "core/ObjectKinds.h"
#include "toolkit/Numbers.h"
#include "toolkit/RuntimeError.h"

#include <QString>

#include <array>
#include <cstdint>

// An array whose every access checks the index against its bounds.
template <class T, int N> class CheckedArray
{
public:
    T &operator()(int index)
    {
        if (index < 0 || index >= N)
            Raise(Err::SubscriptOutOfRange);
        return items_[static_cast<std::size_t>(index)];
    }
    static constexpr int size() { return N; }

private:
    std::array<T, N> items_{};
};

// One object slot of the game. Its position and size live in the slot's
// image on the game window.
struct FallingObject {
    Long SpeedY; // twips per tick, negative moves up
    Long SpeedX; // twips per tick, flips at a side of the window
    bool Active = false;
    bool Rising = false; // launched and still climbing: cannot be lost yet
    bool IsBomb = false;
    Long NewSpeedY; // the speed after this tick's gravity step
};

// The drawing size of one object kind, in twips.
struct ObjectSize {
    Integer Height;
    Integer Width;
};

// The state that lives as long as the program and that the windows share.
// Everything starts at zero; the loader gives the settings their values.
namespace mdlMain {

constexpr int SlotCount = 8;
constexpr int KindCount = ObjectKinds::Count;

inline CheckedArray<FallingObject, SlotCount> Objects;
inline CheckedArray<ObjectSize, KindCount> ObjectSizes;

inline QString WidthsFile;
inline QString HeightsFile;
inline QString LivesFile;
inline QString LowScoreFile;

inline bool PlayerWon = false;
inline bool CheatActive = false;
inline float BombChance = 0.0f;
inline bool TroubleshootOn = false;
inline Integer LivesSetting;
inline Integer LowScore;

// The sizing tool's working texts of the two size files being saved.
inline QString WidthsText;
inline QString HeightsText;

// Waits the given milliseconds on the system clock while the windows stay
// responsive: events are processed at the start and after every sleep of a
// slice, a tenth of the wait but at most 300 ms.
void PacedWait(std::int32_t milliseconds);

// Every variable back to zero, as at program start.
void reset();

} // namespace mdlMain
