// Texts put together from parts: codes, dates, problems and progress.
#include "game/screens/PuzzleText.h"

#include <cstdio>

#include "game/shell/PuzzleLevels.h"

namespace PuzzleText {

namespace {

constexpr ScreenText kMonths[12] = {
    N_("January"), N_("February"), N_("March"),     N_("April"),   N_("May"),      N_("June"),
    N_("July"),    N_("August"),   N_("September"), N_("October"), N_("November"), N_("December")};

// What a code's problem means to a player, in one line each.
constexpr ScreenText kEmpty = N_("The clipboard holds no code");
constexpr ScreenText kBadCharacter = N_("Not a code: it holds a character no code has");
constexpr ScreenText kWrongLength = N_("Not a code: a code has 6 characters");
constexpr ScreenText kUnknownKind = N_("This code is from a newer version of the game");
constexpr ScreenText kNoSolution = N_("This board has no solution");

// TRANSLATORS: a code of a board, the board's title: "Code K7M-2QX".
constexpr ScreenText kCodeLine = N_("Code %s");
constexpr ScreenText kCopiedLine = N_("Copied: %s");
// TRANSLATORS: the title of the daily puzzle's board, with its date: "Daily 2027-01-04".
constexpr ScreenText kDailyTitle = N_("Daily %s");
constexpr ScreenText kBadCheckLine = N_("This code is mistyped: %s");
constexpr ScreenText kImpossibleLine = N_("No board has this code: %s");
// TRANSLATORS: one difficulty's line of the endless tally: "Easy: 12 solved, 31 stars".
constexpr ScreenText kTally = N_("%s: %d solved, %d stars");
// TRANSLATORS: after the tally's line, when some were solved by the shown solution.
constexpr ScreenText kTallyHelped = N_(" (%d with help)");
constexpr ScreenText kMakingLine = N_("Making the puzzle %d%%");
// TRANSLATORS: a month's title: the month's name (from the list of months), then the year;
// reorder with %1$d (the year) and %2$s (the month).
constexpr ScreenText kMonthTitle = N_("%2$s %1$d");
constexpr ScreenText kStreakOne = N_("Streak %d day   (longest %d)");
constexpr ScreenText kStreakMany = N_("Streak %d days   (longest %d)");

// A translated format filled in; every catalogue keeps the English's placeholders (msgfmt
// --check holds them to it).
template <typename... Values>
std::string filled(const ScreenText& format, Values... values) {
    char text[512];
    std::snprintf(text, sizeof text, format.shown(), values...);
    return text;
}

}  // namespace

const char* difficultyName(Difficulty d) {
    return kDifficulties[Difficulties::numberOf(d)].shown();
}

const char* familyName(BoardFamily f) {
    return kFamilies[BoardFamilies::numberOf(f)].shown();
}

std::string codeLine(const std::string& code) {
    return filled(kCodeLine, code.c_str());
}

std::string copiedLine(const std::string& what) {
    return filled(kCopiedLine, what.c_str());
}

std::string boardTitle(const PuzzleLevels& puzzle) {
    switch (puzzle.kind()) {
        case PuzzleLevels::Kind::Daily:
            return filled(kDailyTitle, puzzle.date().text().c_str());
        case PuzzleLevels::Kind::Endless:
            return std::string(familyName(puzzle.family())) + " " +
                   difficultyName(puzzle.difficulty());
        case PuzzleLevels::Kind::Code:
            break;
    }
    return codeLine(puzzle.code());
}

std::string problemLine(const BoardCode::Reading& reading) {
    using Problem = BoardCode::Problem;
    switch (reading.problem) {
        case Problem::None:
            return "";
        case Problem::Empty:
            return kEmpty.shown();
        case Problem::BadCharacter:
            return kBadCharacter.shown();
        case Problem::WrongLength:
            return kWrongLength.shown();
        case Problem::BadCheck:
            return filled(kBadCheckLine, reading.code.c_str());
        case Problem::UnknownKind:
            return kUnknownKind.shown();
        case Problem::ImpossibleLayout:
            return filled(kImpossibleLine, reading.code.c_str());
        case Problem::NoSolution:
            return kNoSolution.shown();
    }
    return "";
}

std::string tallyLine(Difficulty d, int solved, int stars, int withHelp) {
    std::string line = filled(kTally, difficultyName(d), solved, stars);
    if (withHelp > 0) line += filled(kTallyHelped, withHelp);
    return line;
}

std::string makingLine(double progress) {
    return filled(kMakingLine, static_cast<int>(progress * 100));
}

std::string monthTitle(int year, int month) {
    if (month < 1 || month > 12) month = 1;
    return filled(kMonthTitle, year, kMonths[month - 1].shown());
}

std::string streakLine(int streak, int longest) {
    return filled(streak == 1 ? kStreakOne : kStreakMany, streak, longest);
}

}  // namespace PuzzleText
