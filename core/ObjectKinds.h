#pragma once

#include "core/Catalogue.h"

#include <array>
#include <cstddef>

// The sixteen object kinds: fifteen fruit and the bomb. The size index is
// the kind's entry in ObjectSizes and its line in the size files
// (alphabetical, the bomb last); the kind number is what spawning draws.
struct ObjectKind {
    int sizeIndex;
    const char *pictureFile; // in the Images folder
    const char *caption;     // the sizing tool's menu entry
    int kindNumber;          // 1 to 15; 0 for the bomb, which has none
};

namespace ObjectKinds {

// The size index of each kind by name: ObjectKinds::Pear is 10.
enum SizeIndex : int {
#define ZUMBEL_KIND_INDEX(id, file, caption, number) id,
    ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_INDEX)
#undef ZUMBEL_KIND_INDEX
        Count
};

constexpr std::array<ObjectKind, Count> Table{{
#define ZUMBEL_KIND_ROW(id, file, caption, number) {id, file, caption, number},
    ZUMBEL_OBJECT_KINDS(ZUMBEL_KIND_ROW)
#undef ZUMBEL_KIND_ROW
}};

constexpr const ObjectKind &kind(int sizeIndex)
{
    return Table.at(static_cast<std::size_t>(sizeIndex));
}

// The size index of the fruit with the given kind number (1 to 15), or -1
// when the number names no kind (16).
constexpr int sizeIndexOfKindNumber(int kindNumber)
{
    for (const ObjectKind &k : Table) {
        if (k.kindNumber == kindNumber && kindNumber != 0)
            return k.sizeIndex;
    }
    return -1;
}

} // namespace ObjectKinds
