// The texts of the daily puzzle, endless play, codes and the shown solution, in both languages.
#pragma once

#include <string>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/BoardFamily.h"
#include "game/puzzle/Difficulty.h"
#include "game/screens/ScreenText.h"

class PuzzleLevels;

// Every such text a player reads, English then Japanese, as the other screens keep theirs.
namespace PuzzleText {

constexpr ScreenText kDailyPuzzle = {"Daily Puzzle", "デイリー パズル"};
constexpr ScreenText kEndless = {"Endless Play", "エンドレス"};
constexpr ScreenText kPlayToday = {"Play today's puzzle", "今日のパズル"};
constexpr ScreenText kPlayAgain = {"Play today's again", "今日のパズルをもう一度"};
constexpr ScreenText kPlay = {"Play", "プレイ"};
constexpr ScreenText kSolution = {"Solution", "解答"};
constexpr ScreenText kSolvedWithHelp = {"Solved with help: no stars",
                                        "解答を見て解きました（星なし）"};
constexpr ScreenText kMaking = {"Making the puzzle", "パズルを作っています"};
constexpr ScreenText kStreak = {"Streak", "連続"};
constexpr ScreenText kLongest = {"longest", "最長"};
constexpr ScreenText kDays = {"days", "日"};
constexpr ScreenText kDay = {"day", "日"};
constexpr ScreenText kBoard = {"Board", "盤"};
constexpr ScreenText kDifficulty = {"Difficulty", "難しさ"};
// Monday first, as the month's grid is laid out.
constexpr ScreenText kWeekdays[7] = {{"Mo", "月"}, {"Tu", "火"}, {"We", "水"}, {"Th", "木"},
                                     {"Fr", "金"}, {"Sa", "土"}, {"Su", "日"}};
constexpr ScreenText kDifficulties[4] = {
    {"Easy", "やさしい"}, {"Medium", "ふつう"}, {"Hard", "むずかしい"}, {"Expert", "達人"}};
constexpr ScreenText kFamilies[8] = {{"4x4", "4x4"},
                                     {"5x4", "5x4"},
                                     {"5x5", "5x5"},
                                     {"5x5-4", "5x5-4"},
                                     {"5x5-2", "5x5-2"},
                                     {"Slash 4x4", "スラッシュ 4x4"},
                                     {"Slash 5x4", "スラッシュ 5x4"},
                                     {"Slash 5x5", "スラッシュ 5x5"}};

const char* difficultyName(Difficulty d, bool japanese);
const char* familyName(BoardFamily f, bool japanese);
// "Code K7M-2QX".
std::string codeLine(const std::string& code, bool japanese);
// "Copied: K7M-2QX".
std::string copiedLine(const std::string& what, bool japanese);
// What the board shows above a puzzle: "Daily 2027-01-04", "5x5 Hard", "Code K7M-2QX".
std::string boardTitle(const PuzzleLevels& puzzle, bool japanese);
// The one line a code that cannot be played gets.
std::string problemLine(const BoardCode::Reading& reading, bool japanese);
// One difficulty's line of the endless tally: "Easy: 12 solved, 31 stars (1 with help)".
std::string tallyLine(Difficulty d, int solved, int stars, int withHelp, bool japanese);
// "Making the puzzle 40%".
std::string makingLine(double progress, bool japanese);
// "January 2027" / "2027年1月".
std::string monthTitle(int year, int month, bool japanese);

}  // namespace PuzzleText
