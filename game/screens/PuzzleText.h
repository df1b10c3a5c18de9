// The texts of the daily puzzle, endless play, codes and the shown solution.
#pragma once

#include <string>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/BoardFamily.h"
#include "game/puzzle/Difficulty.h"
#include "game/screens/ScreenText.h"

class PuzzleLevels;

// Every such text a player reads, in English (shown in the player's language), as the other
// screens keep theirs.
namespace PuzzleText {

constexpr ScreenText kDailyPuzzle = N_("Daily Puzzle");
constexpr ScreenText kEndless = N_("Endless Play");
constexpr ScreenText kPlayToday = N_("Play today's puzzle");
constexpr ScreenText kPlayAgain = N_("Play today's again");
constexpr ScreenText kPlay = N_("Play");
constexpr ScreenText kSolution = N_("Solution");
constexpr ScreenText kSolvedWithHelp = N_("Solved with help: no stars");
constexpr ScreenText kMaking = N_("Making the puzzle");
// TRANSLATORS: the heading over the board kinds of endless play.
constexpr ScreenText kBoard = NC_("endless play", "Board");
constexpr ScreenText kDifficulty = N_("Difficulty");
// Monday first, as the month's grid is laid out.
constexpr ScreenText kWeekdays[7] = {N_("Mo"), N_("Tu"), N_("We"), N_("Th"),
                                     N_("Fr"), N_("Sa"), N_("Su")};
constexpr ScreenText kDifficulties[4] = {N_("Easy"), N_("Medium"), N_("Hard"), N_("Expert")};
constexpr ScreenText kFamilies[8] = {N_("4x4"),       N_("5x4"),      N_("5x5"),
                                     N_("5x5-4"),     N_("5x5-2"),    N_("Slash 4x4"),
                                     N_("Slash 5x4"), N_("Slash 5x5")};

const char* difficultyName(Difficulty d);
const char* familyName(BoardFamily f);
// "Code K7M-2QX".
std::string codeLine(const std::string& code);
// "Copied: K7M-2QX".
std::string copiedLine(const std::string& what);
// What the board shows above a puzzle: "Daily 2027-01-04", "5x5 Hard", "Code K7M-2QX".
std::string boardTitle(const PuzzleLevels& puzzle);
// The one line a code that cannot be played gets.
std::string problemLine(const BoardCode::Reading& reading);
// One difficulty's line of the endless tally: "Easy: 12 solved, 31 stars (1 with help)".
std::string tallyLine(Difficulty d, int solved, int stars, int withHelp);
// "Making the puzzle 40%".
std::string makingLine(double progress);
// "January 2027" / "2027年1月".
std::string monthTitle(int year, int month);
// "Streak 3 days   (longest 5)".
std::string streakLine(int streak, int longest);

}  // namespace PuzzleText
