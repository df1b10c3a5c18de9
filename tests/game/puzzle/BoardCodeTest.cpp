// Board codes: every catalogue level and generated board reads back as itself; mistakes are
// caught and named.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/BoardFamily.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/PuzzleGenerator.h"
#include "game/puzzle/PuzzleRandom.h"

namespace {

using Problem = BoardCode::Problem;

// The layout a level table would hold for a grid (the hole marked while empty).
std::string layoutOf(int width, int height, const char* layout) {
    // Going through BoardGrid puts the table's text into the form grid.layout() writes, so the
    // comparison with a reading's layout does not depend on how the table spells the board.
    BoardGrid grid;
    grid.loadLevel(width, height, layout);
    return grid.layout();
}

TEST(BoardCode, EveryCatalogueLevelHasACodeThatReadsBackAsItWithItsPar) {
    std::set<std::string> codes;
    int levels = 0;
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        for (int i = 0; i < Catalogue::levelCount(pack.levelTable); ++i) {
            const LevelEntry& level = pack.levelTable[i];
            const std::string code = BoardCode::of(level.width, level.height, level.layout);
            const std::string where = std::string(pack.displayName) + " " + std::to_string(i + 1);
            // A board without a code comes back as an empty string, so it stops here under its
            // pack and level number instead of failing later as an unreadable code.
            ASSERT_EQ(code.size(), static_cast<std::size_t>(BoardCode::kLength)) << where;
            const BoardCode::Reading reading = BoardCode::read(code);
            ASSERT_TRUE(reading.ok()) << where << ": " << BoardCode::problemText(reading);
            EXPECT_EQ(reading.layout, layoutOf(level.width, level.height, level.layout)) << where;
            // The characters hold the kind, the position and a check but no par, so the reading
            // has to get par from the board itself.
            EXPECT_EQ(reading.par, level.par) << where;
            codes.insert(code);
            ++levels;
        }
    }
    // The set drops duplicates, so two levels sharing a code would leave it smaller than the
    // count.
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(levels));
}

TEST(BoardCode, EveryPositionOfEveryNumberedKindRanksAndReadsBackAsItself) {
    for (const BoardKind& kind : BoardFamilies::numberedKinds()) {
        const uint32_t count = BoardCode::positionCount(kind);
        ASSERT_GT(count, 0u) << kind.describe();
        // The four characters between the kind and the check carry 5 bits each, so a kind with
        // more than 2^20 positions would not fit.
        ASSERT_LE(count, 1u << 20) << kind.describe();
        // Every rank of the small kinds, a spread of the large ones.
        const uint32_t step = count / 5000 + 1;
        // A count of 1,680 gives step 1 and visits every rank; 1,000,000 gives step 201 and visits
        // 4,976. No kind costs more than 5,000 rounds.
        for (uint32_t rank = 0; rank < count; rank += step) {
            const BoardGrid grid = BoardCode::gridOf(kind, rank);
            ASSERT_EQ(BoardCode::rankOf(kind, grid), rank) << kind.describe();
            const BoardCode::Reading reading = BoardCode::read(BoardCode::of(grid), false);
            ASSERT_TRUE(reading.ok()) << kind.describe() << " rank " << rank;
            // Encoding the reading again compares boards by code, so this loop does not depend on
            // the layout's spelling.
            ASSERT_EQ(BoardCode::of(reading.width, reading.height, reading.layout.c_str()),
                      BoardCode::of(grid));
        }
    }
}

TEST(BoardCode, GeneratedBoardsHaveCodes) {
    PuzzleTables tables;
    for (int f = 0; f < kBoardFamilyCount; ++f) {
        const PuzzleGenerator::Puzzle puzzle =
            PuzzleGenerator::generate(BoardFamilies::at(f), Difficulty::Medium, 5, tables);
        const BoardCode::Reading reading =
            BoardCode::read(BoardCode::of(puzzle.width, puzzle.height, puzzle.layout.c_str()));
        // This also covers a generated board that has no code: its empty string would read as
        // Problem::Empty.
        ASSERT_TRUE(reading.ok()) << puzzle.layout;
        EXPECT_EQ(reading.layout, puzzle.layout);
        EXPECT_EQ(reading.par, puzzle.par());
    }
}

TEST(BoardCode, CaseSpacesDashesAndLookAlikesDoNotMatter) {
    const std::string code = BoardCode::of(4, 4, "o..B......H...B.");
    ASSERT_EQ(code.size(), 6u);
    std::string lower, spaced = " ", alike;
    for (char c : code) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        spaced += c;
        // The length is taken after the character is added, so ABCDEF becomes " A B C- D- E- F- ",
        // with separators at both ends and some doubled.
        spaced += (spaced.size() % 3 == 0) ? "- " : " ";
        alike += c == '0' ? 'o' : c == '1' ? 'l' : c;
    }
    for (const std::string& text : {code, BoardCode::shown(code), lower, spaced, alike}) {
        const BoardCode::Reading reading = BoardCode::read(text);
        ASSERT_TRUE(reading.ok()) << "'" << text << "'";
        EXPECT_EQ(reading.layout, "o..B......H...B.");
        // Whatever form was typed, the reading reports the code in its shown form.
        EXPECT_EQ(reading.code, BoardCode::shown(code));
    }
}

TEST(BoardCode, AnyOneMistypedCharacterOrSwappedPairIsCaught) {
    const char* alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (const char* layout :
         {"o..B......H...B.", "W...W.......B.B...o.W..BW", ".B......o...H/..B..."}) {
        // The 16-cell layout is 4x4; the other two, of 25 and 20 cells, are 5x5 and 5x4.
        const int width = std::string(layout).size() == 16 ? 4 : 5;
        const std::string code =
            BoardCode::of(width, static_cast<int>(std::string(layout).size()) / width, layout);
        ASSERT_EQ(code.size(), 6u) << layout;
        for (int i = 0; i < 6; ++i) {
            for (const char* c = alphabet; *c; ++c) {
                // The unchanged character would give the valid code back. The other 31 must all
                // report BadCheck, even when the typo also changes the kind, so the check has to
                // be judged before the kind and the position.
                if (*c == code[i]) continue;
                std::string typo = code;
                typo[i] = *c;
                EXPECT_EQ(BoardCode::read(typo).problem, Problem::BadCheck) << typo;
            }
            // Swapping equal neighbours changes nothing. At i = 4 the last data character trades
            // places with the check character, which must be caught too.
            if (i < 5 && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_EQ(BoardCode::read(swapped).problem, Problem::BadCheck) << swapped;
            }
        }
    }
}

// A code with the given first five characters and whatever check character passes.
std::string withCheck(const std::string& data) {
    // This relies on a wrong check being reported ahead of other problems: the first answer other
    // than BadCheck marks the matching character, even if the code is then refused for its kind or
    // layout.
    for (const char* c = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"; *c; ++c) {
        const Problem p = BoardCode::read(data + *c, false).problem;
        if (p != Problem::BadCheck) return data + *c;
    }
    // An empty result reads as Problem::Empty, so a failed search cannot pass for the problem a
    // caller expects.
    return "";
}

TEST(BoardCode, EachKindOfBadInputIsNamed) {
    // Kind 31 is beyond the numbered kinds; kind 0 (4x4, two blocks) has 1,680 positions among
    // 2^20 numbers, so nearly every number of it is impossible.
    std::string impossible;
    // The candidates run 02JZZ, 03KZZ and so on. The two strings have 16 and 14 characters, so
    // pairs repeat only after 112 rounds and all 100 tries differ.
    for (int i = 0; i < 100 && impossible.empty(); ++i) {
        const std::string candidate = withCheck("0" + std::string(1, "23456789ABCDEFGH"[i % 16]) +
                                                std::string(1, "JKMNPQRSTVWXYZ"[i % 14]) + "ZZ");
        if (BoardCode::read(candidate, false).problem == Problem::ImpossibleLayout)
            impossible = candidate;
    }
    ASSERT_FALSE(impossible.empty());
    // Some rows also fix the order of the tests. The three-byte character is too short for a code
    // as well, yet must be named BadCharacter, not WrongLength. Dashes do not count towards the
    // length, so K7M-2QXX has seven characters.
    const struct {
        std::string text;
        Problem problem;
    } cases[] = {
        {"", Problem::Empty},
        {" - -  ", Problem::Empty},
        {"K7M-2Q!", Problem::BadCharacter},
        {"K7U-2QX", Problem::BadCharacter},
        {"\xe3\x81\x82", Problem::BadCharacter},
        {"K7M2Q", Problem::WrongLength},
        {"K7M-2QXX", Problem::WrongLength},
        {withCheck("ZAAAA"), Problem::UnknownKind},
        {impossible, Problem::ImpossibleLayout},
    };
    for (const auto& c : cases) {
        const BoardCode::Reading reading = BoardCode::read(c.text);
        EXPECT_EQ(reading.problem, c.problem) << "'" << c.text << "'";
        EXPECT_FALSE(BoardCode::problemText(reading).empty()) << "'" << c.text << "'";
    }
    EXPECT_EQ(BoardCode::read("K7M-2Q!").character, '!');
    // A board of no numbered kind has no code.
    EXPECT_EQ(BoardCode::of(4, 4, "o.BB..BBB.H...BB"), "");
    // This is the 4x4 board that encodes in the tests above, with its o taken away.
    EXPECT_EQ(BoardCode::of(4, 4, "...B......H...B."), "");
}

}  // namespace
