#pragma once

#include <QString>

#include <array>

// The sixteen object kinds: fifteen fruit and the bomb. The size index is
// the kind's entry in ObjectSizes and its line in the size files
// (alphabetical, the bomb last); the kind number is what spawning draws.
struct ObjectKind {
    int sizeIndex;
    const char *name; // picture file base name, sizing-tool menu caption
    int kindNumber;   // 1 to 15; 0 for the bomb, which has none
};

namespace ObjectKinds {

constexpr int Bomb = 15; // size index of the bomb

constexpr std::array<ObjectKind, 16> Table{{
    {0, "Apple", 1},
    {1, "Apricot", 2},
    {2, "Banana", 3},
    {3, "Blackberry", 5},
    {4, "Blueberry", 6},
    {5, "Grape", 7},
    {6, "Lemon", 8},
    {7, "Lime", 9},
    {8, "Orange", 10},
    {9, "Peach", 11},
    {10, "Pear", 12},
    {11, "Plum", 13},
    {12, "Pomegranate", 14},
    {13, "Raspberry", 15},
    {14, "Strawberry", 4},
    {15, "Bomb", 0},
}};

// The size index of the fruit with the given kind number (1 to 15), or -1
// when the number names no kind (16).
constexpr int sizeIndexOfKindNumber(int kindNumber)
{
    for (const ObjectKind &kind : Table) {
        if (kind.kindNumber == kindNumber && kindNumber != 0)
            return kind.sizeIndex;
    }
    return -1;
}

// "/Images/<name>.jpg"
inline QString pictureSuffix(int sizeIndex)
{
    return QStringLiteral("/Images/") + QLatin1String(Table[static_cast<std::size_t>(sizeIndex)].name) +
           QStringLiteral(".jpg");
}

} // namespace ObjectKinds
