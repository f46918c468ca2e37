#pragma once

#include <cstdint>

// The random-number generator: singles uniform in [0, 1). Reseeding mixes a
// clock reading into the running state, so two reseeds in the same instant
// still lead to different, independent sequences.
class Random
{
public:
    float next();
    void reseed(std::uint64_t clockReading);

private:
    std::uint64_t nextBits();
    std::uint64_t state_ = 0x853c49e6748fea9bULL;
};
