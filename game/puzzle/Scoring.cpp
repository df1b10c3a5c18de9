// Stars earned by a solution.
#include "game/puzzle/Scoring.h"

int starsFor(int par, int moves) {
    const int stars = par - moves + 3;
    if (stars < 0) return 0;
    return stars > 3 ? 3 : stars;
}
