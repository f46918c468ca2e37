/*
 * Makes N controls of type C on one client area, each owned here, and hands them out by index.
 */
#pragma once

#include "toolkit/RuntimeError.h"

#include <cstddef>
#include <memory>
#include <vector>

class ClientArea;

// Controls indexed from 0, like imgObject(0) to imgObject(7).
template <class C, int N> class ControlArray
{
public:
    explicit ControlArray(ClientArea &area)
    {
        for (int i = 0; i < N; ++i)
            items_.push_back(std::make_unique<C>(area));
    }
    C &operator()(int index)
    {
        // Any index outside 0 to N-1 raises SubscriptOutOfRange before the vector is touched.
        if (index < 0 || index >= N)
            Raise(Err::SubscriptOutOfRange);
        return *items_[static_cast<std::size_t>(index)];
    }

private:
    std::vector<std::unique_ptr<C>> items_;
};
