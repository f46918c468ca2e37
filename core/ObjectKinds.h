#pragma once

#include "core/Catalogue.h"

#include <array>
#include <cstddef>

// What the loader's progress image shows once a kind's picture is loaded.
enum class LoaderProgress {
    Shows,     // the kind's picture
    KeepsLast, // the picture shown before stays
};

// The object kinds: the fruit and the bomb. The size index is the kind's
// entry in ObjectSizes and its line in the size files (alphabetical, the
// bomb last); the kind number is what spawning draws.
struct ObjectKind {
    int sizeIndex;
    const char *pictureFile; // in the Images folder
    const char *caption;     // the sizing tool's menu entry
    int kindNumber;          // 1 to FruitCount; 0 for the bomb, which has none
    int loadPlace;           // the loader reads the pictures in this order, from 1
    LoaderProgress progress;
};

namespace ObjectKinds {

// The size index of each kind by name: ObjectKinds::Pear is 10.
enum SizeIndex : int {
#define ZUMBEL_KIND_INDEX(id, ...) id,
    ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_INDEX)
#undef ZUMBEL_KIND_INDEX
        Count
};

constexpr std::array<ObjectKind, Count> Table{{
#define ZUMBEL_KIND_ROW(id, file, caption, number, place, progress)                                                    \
    {id, file, caption, number, place, LoaderProgress::progress},
    ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_ROW)
#undef ZUMBEL_KIND_ROW
}};

constexpr int FruitCount = Bomb;

constexpr const ObjectKind &kind(int sizeIndex)
{
    return Table.at(static_cast<std::size_t>(sizeIndex));
}

// The size index of the fruit with the given kind number (1 to
// FruitCount), or -1 when the number names no kind.
constexpr int sizeIndexOfKindNumber(int kindNumber)
{
    for (const ObjectKind &k : Table) {
        if (k.kindNumber == kindNumber && kindNumber != 0)
            return k.sizeIndex;
    }
    return -1;
}

// The size index of the kind with the given place in the loader's order,
// or -1 when no kind has it.
constexpr int sizeIndexOfLoadPlace(int place)
{
    for (const ObjectKind &k : Table) {
        if (k.loadPlace == place)
            return k.sizeIndex;
    }
    return -1;
}

// True when every number from 1 to n belongs to exactly one kind.
template <class Number> constexpr bool eachOnce(int n, Number number)
{
    for (int value = 1; value <= n; ++value) {
        int kinds = 0;
        for (const ObjectKind &k : Table)
            kinds += number(k) == value ? 1 : 0;
        if (kinds != 1)
            return false;
    }
    return true;
}

static_assert(Table[Bomb].kindNumber == 0 && Bomb == Count - 1, "the bomb is the last kind and has no kind number");
static_assert(eachOnce(FruitCount, [](const ObjectKind &k) { return k.kindNumber; }),
              "the fruit's kind numbers run from 1 to the number of fruit, one for each fruit");
static_assert(eachOnce(Count, [](const ObjectKind &k) { return k.loadPlace; }),
              "the loader's places run from 1 to the number of kinds, one for each kind");
static_assert(Catalogue::SplashLoadsAfter >= 1 && Catalogue::SplashLoadsAfter <= Count,
              "the splash background is read between two kinds");

} // namespace ObjectKinds
