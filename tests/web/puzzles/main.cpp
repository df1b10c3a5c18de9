// Generated puzzles, daily puzzles and codes listed line by line, for comparing the desktop's
// build with the page's (built by Emscripten, run under Node): the same seeds must give the
// same boards.
#include <cstdio>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/CalendarDate.h"
#include "game/puzzle/DailyPuzzle.h"
#include "game/puzzle/PuzzleGenerator.h"
#include "game/puzzle/PuzzleRandom.h"
#include "game/puzzle/PuzzleTables.h"

namespace {

constexpr int kSeedsPerBand = 24;
constexpr int kDays = 120;

void print(const char* what, const PuzzleGenerator::Puzzle& p) {
    std::printf("%s %s %s par %d solutions %u %s %s\n", what, BoardFamilies::id(p.family),
                Difficulties::id(p.difficulty), p.par(), p.quality.solutions, p.layout.c_str(),
                BoardCode::of(p.width, p.height, p.layout.c_str()).c_str());
}

}  // namespace

int main() {
    PuzzleTables tables;
    for (int f = 0; f < kBoardFamilyCount; ++f) {
        for (int d = 0; d < kDifficultyCount; ++d) {
            for (int s = 0; s < kSeedsPerBand; ++s) {
                const uint64_t seed =
                    PuzzleRandom::mix(static_cast<uint64_t>(f * 1000 + d * 100 + s));
                char what[32];
                std::snprintf(what, sizeof what, "seed-%d-%d-%d", f, d, s);
                print(what, PuzzleGenerator::generate(BoardFamilies::at(f), Difficulties::at(d),
                                                      seed, tables));
            }
        }
    }
    CalendarDate day{2027, 1, 1};
    for (int n = 0; n < kDays; ++n, day = day.plusDays(1))
        print(day.text().c_str(), PuzzleGenerator::generate(DailyPuzzle::planOf(day), tables));
    // The raw draws too, so a difference shows where it starts.
    PuzzleRandom random(2027);
    for (int i = 0; i < 8; ++i)
        std::printf("draw %llu\n", static_cast<unsigned long long>(random.next()));
    return 0;
}
