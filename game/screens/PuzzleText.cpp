// Texts put together from parts: codes, dates, problems and progress.
#include "game/screens/PuzzleText.h"

#include "game/shell/PuzzleLevels.h"

namespace PuzzleText {

namespace {

// Joins fixed English and Japanese parts with values such as codes, counts and percentages. The
// caller passes the language with each call, so nothing here keeps state or looks up a setting.
// Names come from tables indexed by number, which ties the order of their entries to the numbering
// of difficulties, families and months.
constexpr ScreenText kCode = {"Code", "コード"};
constexpr ScreenText kCopied = {"Copied:", "コピーしました:"};
constexpr ScreenText kDaily = {"Daily", "デイリー"};
// The Japanese entries are bare numerals because monthTitle() adds the sign for month after them.
constexpr ScreenText kMonths[12] = {{"January", "1"},  {"February", "2"},  {"March", "3"},
                                    {"April", "4"},    {"May", "5"},       {"June", "6"},
                                    {"July", "7"},     {"August", "8"},    {"September", "9"},
                                    {"October", "10"}, {"November", "11"}, {"December", "12"}};

// What a code's problem means to a player, in one line each.
constexpr ScreenText kEmpty = {"The clipboard holds no code", "クリップボードにコードがありません"};
constexpr ScreenText kBadCharacter = {"Not a code: it holds a character no code has",
                                      "コードではありません：使えない文字があります"};
constexpr ScreenText kWrongLength = {"Not a code: a code has 6 characters",
                                     "コードではありません：コードは6文字です"};
constexpr ScreenText kBadCheck = {"This code is mistyped", "コードに打ち間違いがあります"};
constexpr ScreenText kUnknownKind = {"This code is from a newer version of the game",
                                     "新しい版のゲームのコードです"};
constexpr ScreenText kImpossible = {"No board has this code", "このコードの盤はありません"};
constexpr ScreenText kNoSolution = {"This board has no solution", "この盤は解けません"};

}  // namespace

const char* difficultyName(Difficulty d, bool japanese) {
    // The index is not checked: numberOf() must give 0 to 3, in the table's order from Easy to
    // Expert.
    return kDifficulties[Difficulties::numberOf(d)].in(japanese);
}

const char* familyName(BoardFamily f, bool japanese) {
    // Here numberOf() must stay within 0 to 7, so a new family needs its entry in kFamilies at the
    // matching place.
    return kFamilies[BoardFamilies::numberOf(f)].in(japanese);
}

std::string codeLine(const std::string& code, bool japanese) {
    return std::string(kCode.in(japanese)) + " " + code;
}

std::string copiedLine(const std::string& what, bool japanese) {
    return std::string(kCopied.in(japanese)) + " " + what;
}

std::string boardTitle(const PuzzleLevels& puzzle, bool japanese) {
    switch (puzzle.kind()) {
        case PuzzleLevels::Kind::Daily:
            return std::string(kDaily.in(japanese)) + " " + puzzle.date().text();
        case PuzzleLevels::Kind::Endless:
            return std::string(familyName(puzzle.family(), japanese)) + " " +
                   difficultyName(puzzle.difficulty(), japanese);
        // Leaves the switch for the code line below, which also serves a kind that no case names.
        case PuzzleLevels::Kind::Code:
            break;
    }
    return codeLine(puzzle.code(), japanese);
}

std::string problemLine(const BoardCode::Reading& reading, bool japanese) {
    using Problem = BoardCode::Problem;
    switch (reading.problem) {
        case Problem::None:
            return "";
        case Problem::Empty:
            return kEmpty.in(japanese);
        case Problem::BadCharacter:
            return kBadCharacter.in(japanese);
        case Problem::WrongLength:
            return kWrongLength.in(japanese);
        case Problem::BadCheck:
            // The code is repeated so that the player can compare it with the one they meant to
            // enter.
            return std::string(kBadCheck.in(japanese)) + ": " + reading.code;
        case Problem::UnknownKind:
            return kUnknownKind.in(japanese);
        case Problem::ImpossibleLayout:
            return std::string(kImpossible.in(japanese)) + ": " + reading.code;
        case Problem::NoSolution:
            return kNoSolution.in(japanese);
    }
    // Reached only by a problem without a case above; it reads as no text.
    return "";
}

std::string tallyLine(Difficulty d, int solved, int stars, int withHelp, bool japanese) {
    const std::string name = difficultyName(d, japanese);
    if (japanese) {
        // Each language builds its whole line, since punctuation and word order differ, not only
        // the words. The part about help is left out at zero, so 12 solved with 31 stars ends
        // after the stars.
        std::string line = name + "：" + std::to_string(solved) + "問　星 " + std::to_string(stars);
        if (withHelp > 0) line += "（解答あり " + std::to_string(withHelp) + "）";
        return line;
    }
    std::string line =
        name + ": " + std::to_string(solved) + " solved, " + std::to_string(stars) + " stars";
    if (withHelp > 0) line += " (" + std::to_string(withHelp) + " with help)";
    return line;
}

std::string makingLine(double progress, bool japanese) {
    // The cast cuts the fraction off, so 0.999 shows as 99% and 100% appears only when progress
    // has reached 1.
    const int percent = static_cast<int>(progress * 100);
    return std::string(kMaking.in(japanese)) + " " + std::to_string(percent) + "%";
}

std::string monthTitle(int year, int month, bool japanese) {
    // A month out of range reads as January of the same year, which keeps the index within 0 to
    // 11: month 13 of 2027 gives "January 2027".
    if (month < 1 || month > 12) month = 1;
    if (japanese) return std::to_string(year) + "年" + kMonths[month - 1].japanese + "月";
    return std::string(kMonths[month - 1].english) + " " + std::to_string(year);
}

}  // namespace PuzzleText
