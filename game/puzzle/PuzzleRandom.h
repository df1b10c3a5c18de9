// The generator's own pseudo-random numbers: the same sequence on every platform and compiler.
#pragma once

#include <cstdint>

// xoshiro256** seeded through splitmix64. The standard library's engines are portable but its
// distributions are not (their algorithms are left to each library), so every draw a puzzle
// depends on is made here with integer arithmetic alone.
class PuzzleRandom {
public:
    explicit PuzzleRandom(uint64_t seed);

    uint64_t next();
    // Uniform in [0, n); 0 when n is 0. Rejection keeps it exactly uniform.
    uint64_t below(uint64_t n);

    // splitmix64's finaliser: a well-spread 64-bit image of x, for deriving seeds.
    static uint64_t mix(uint64_t x);

private:
    uint64_t s_[4];
};
