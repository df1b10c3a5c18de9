// Stars earned by a solution, from the level's par and the moves it took.
#pragma once

// 3 at par, one fewer per extra move, never below 0. Never above 3 either: a move count below
// par can only come from a wrong par, and the progress record holds no more than 3 stars.
int starsFor(int par, int moves);
