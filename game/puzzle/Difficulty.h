// How hard a generated puzzle is: a band of pars on its board.
#pragma once

#include <string>

enum class Difficulty { Easy, Medium, Hard, Expert };

constexpr int kDifficultyCount = 4;

namespace Difficulties {

Difficulty at(int i);
int numberOf(Difficulty d);
// Stays the same in every language and in stored settings: "easy", "medium", "hard", "expert".
const char* id(Difficulty d);
[[nodiscard]] bool fromId(const std::string& text, Difficulty& out);

}  // namespace Difficulties
