#include "toolkit/Random.h"

namespace {

std::uint64_t splitmix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

std::uint64_t Random::nextBits()
{
    state_ += 0x9e3779b97f4a7c15ULL;
    return splitmix(state_);
}

float Random::next()
{
    // 24 random bits make every single in [0, 1) on a 2^-24 grid equally likely.
    return static_cast<float>(nextBits() >> 40) * (1.0f / 16777216.0f);
}

void Random::reseed(std::uint64_t clockReading)
{
    state_ = splitmix(state_ ^ splitmix(clockReading));
}
