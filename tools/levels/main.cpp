// tobirando-levels: prints every level of the catalogue, or the pack table, as tab-separated text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/CalendarDate.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/DailyPuzzle.h"
#include "game/puzzle/PuzzleGenerator.h"
#include "game/puzzle/PuzzleTables.h"
#include "tools/terminaltext/TerminalText.h"

namespace {

// Prints tab-separated tables to standard output: the levels of the catalogue, one line per pack,
// or a single daily puzzle. The arguments are read to the end before a table is printed, so a
// malformed call yields a message on standard error and status 2 with no partial listing. The
// printing functions do not check their own writes. Every path that prints to standard output
// therefore ends in the flush check, which turns a failed write into status 1.
constexpr int kUsageError = 2;

// Printed with fputs, not as a printf format, so a percent sign added here would come out as
// written.
constexpr const char* kUsage =
    "Usage: tobirando-levels [--packs | --daily YYYY-MM-DD]\n"
    "Prints Tobirando's catalogue as tab-separated text: a header line, then one\n"
    "line per level in pack order and level order (pack, level, par, width, height,\n"
    "layout, code). The layouts are written as tobirando-solve reads them; the code\n"
    "is the one the game shows on the board, which tobirando-solve and the game's\n"
    "--play also take. The game's menus offer six of the seven packs;\n"
    "\"5x5-4 Pack\" is listed here only.\n"
    "\n"
    "      --packs    one line per pack instead: its level count and the keys that\n"
    "                 hold its progress in the settings file\n"
    "      --daily YYYY-MM-DD\n"
    "                 that day's daily puzzle instead, as one line of the same\n"
    "                 columns after the header: the pack is \"Daily\", the level\n"
    "                 the date\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

// Shares its seven columns with the daily listing, so a column added or moved here must change
// there too, or scripts reading both will misread one.
void printLevels() {
    std::printf("pack\tlevel\tpar\twidth\theight\tlayout\tcode\n");
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        const int count = Catalogue::levelCount(pack.levelTable);
        for (int i = 0; i < count; ++i) {
            const LevelEntry& level = pack.levelTable[i];
            // The level number is the one the player sees: counted from 1.
            std::printf(
                "%s\t%d\t%d\t%d\t%d\t%s\t%s\n", pack.displayName, i + 1, level.par, level.width,
                level.height, level.layout,
                BoardCode::shown(BoardCode::of(level.width, level.height, level.layout)).c_str());
        }
    }
}

// The day's puzzle, generated as the game does from the date alone.
void printDaily(const CalendarDate& date) {
    PuzzleTables tables;
    const PuzzleGenerator::Puzzle puzzle =
        PuzzleGenerator::generate(DailyPuzzle::planOf(date), tables);
    std::printf("pack\tlevel\tpar\twidth\theight\tlayout\tcode\n");
    // The date takes the place of the level number, so this column is text here and a number in
    // the full listing. The temporary strings behind the c_str() calls live until printf returns.
    std::printf("Daily\t%s\t%d\t%d\t%d\t%s\t%s\n", date.text().c_str(), puzzle.par(), puzzle.width,
                puzzle.height, puzzle.layout.c_str(),
                BoardCode::shown(BoardCode::of(puzzle.width, puzzle.height, puzzle.layout.c_str()))
                    .c_str());
}

// What a checker of stored progress needs: which keys hold records and how long each must be.
void printPacks() {
    std::printf("pack\tlevels\tchallengeRecordKey\trelaxRecordKey\tpageKey\n");
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        std::printf("%s\t%d\t%s\t%s\t%s\n", pack.displayName,
                    Catalogue::levelCount(pack.levelTable), pack.challengeRecordKey,
                    pack.relaxRecordKey, pack.pageKey);
    }
}

// 0 when everything reached standard output; a listing cut short by a full disc is an error,
// and says so: a script that only sees the status cannot tell why its listing is short.
int flushed() {
    // Both tests are needed: a long listing may already have failed when an earlier buffer was
    // written out, and a flush with nothing left to write can still succeed. The stream's error
    // flag remembers that earlier failure.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "tobirando-levels: cannot write to standard output: %s\n",
                 errno ? std::strerror(errno) : "write error");
    return 1;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "tobirando-levels: %s (try 'tobirando-levels --help')\n", message.c_str());
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    bool packs = false;
    bool daily = false;
    CalendarDate date;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Help and version answer at once, so arguments after them are not looked at, while a bad
        // argument before them has already failed.
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return flushed();
        }
        if (argument == "--version") {
            std::printf("tobirando-levels %s\n", TOBIRANDO_VERSION);
            return flushed();
        }
        if (argument == "--packs") {
            packs = true;
        } else if (argument == "--daily") {
            if (i + 1 >= argc) return fail("--daily needs a date, YYYY-MM-DD");
            // The increment consumes the date, so the loop does not meet it again as an argument,
            // and argv[i] in the message below is already the date text. When --daily is repeated,
            // the last date wins.
            if (!CalendarDate::parse(argv[++i], date))
                return fail("not a date of the form YYYY-MM-DD: " + TerminalText::quoted(argv[i]));
            daily = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone dash or an empty argument does not count as an option and falls to the branch
            // below.
            return fail("unknown option " + TerminalText::quoted(argument));
        } else {
            return fail("unexpected argument " + TerminalText::quoted(argument));
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (packs && daily) return fail("--packs and --daily cannot be combined");
    if (daily) {
        printDaily(date);
    } else if (packs) {
        printPacks();
    } else {
        printLevels();
    }
    return flushed();
}
