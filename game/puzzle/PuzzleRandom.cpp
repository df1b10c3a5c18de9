// xoshiro256** and splitmix64, written out so no library choice can change a puzzle.
#include "game/puzzle/PuzzleRandom.h"

namespace {

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

uint64_t PuzzleRandom::mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

PuzzleRandom::PuzzleRandom(uint64_t seed) {
    // Four successive splitmix64 outputs: never all zero, which xoshiro could not leave.
    for (uint64_t& word : s_) {
        word = mix(seed);
        seed += 0x9e3779b97f4a7c15ull;
    }
}

uint64_t PuzzleRandom::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

uint64_t PuzzleRandom::below(uint64_t n) {
    if (n == 0) return 0;
    // Values below this are the incomplete last run of n; drawing again keeps every result alike.
    const uint64_t reject = (0 - n) % n;
    for (;;) {
        const uint64_t r = next();
        if (r >= reject) return r % n;
    }
}
