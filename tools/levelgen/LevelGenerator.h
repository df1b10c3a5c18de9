// Chooses every level of the catalogue from exhaustively analysed board kinds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/puzzle/BoardKind.h"
#include "game/puzzle/CellChar.h"
#include "game/puzzle/KindAnalysis.h"
#include "tools/levelgen/PackPlan.h"

class LevelGenerator {
public:
    // The seed only breaks ties between equally good candidates, so a fixed seed gives the same
    // catalogue on every run.
    explicit LevelGenerator(uint64_t seed) : seed_(seed) {}

    // Fills every pack; false with `error` set when a pack cannot be filled.
    [[nodiscard]] bool run(std::string& error);

    // The generated C++ source of the level tables.
    std::string source() const;
    // Quality figures per pack; `verbose` adds one line per level.
    std::string report(bool verbose) const;

    // Level chosen for one slot of a pack, with the figures that chose it.
    struct Level {
        std::string layout;
        int par = 0;
        int width = 0;
        int height = 0;
        int pieces = 0;
        int slashes = 0;
        bool fixed = false;
        bool everyPieceMatters = false;
        uint32_t solutions = 0;
        bool ballFirst = false;
        int hintFrom = -1;
        int hintTo = -1;
        // The piece that starts on the hole, or CellChar::kEmpty.
        char onHole = CellChar::kEmpty;
        std::string canonical;
        uint64_t jitter = 0;
    };

private:
    struct PackResult {
        const PackPlan* plan;
        std::vector<Level> levels;
        std::vector<std::string> notes;
        // Distinct candidate positions per board and par (mirror images counted once).
        std::vector<std::string> supply;
    };

    // Candidates by board size (width, height) and par.
    using CandidatePool = std::map<std::pair<int, int>, std::map<int, std::vector<Level>>>;

    // What each slot of a pack asks for, settled before any level is chosen.
    struct SlotPlan {
        // parOf[l - 1]: the par of level l (from 1), from the histogram in order.
        std::vector<int> parOf;
        std::map<int, const FixedRow*> fixedAt;
        // Basic Pack only: the pieces on the hole are counted and placed.
        bool countHole = false;
        // The generated level that starts with the ball on the hole; -1: none.
        int ballHoleLevel = -1;
        // The generated levels that start with a block or slash on the hole, and how many the
        // pack needs.
        std::set<int> blockHoleLevels;
        int blockTarget = 0;
    };

    // The levels in place so far: chosen[l] is level l (from 1) once filled[l].
    struct Placement {
        std::vector<Level> chosen;
        std::vector<bool> filled;
        int blockPlaced = 0;
    };

    // Quality figures of a filled pack, for the report.
    struct PackFigures {
        int everyPieceMatters = 0;
        int ballFirst = 0;
        int onHole = 0;
        int ballOnHole = 0;
        // Levels with 1, 2, 3-4 and 5 or more shortest solutions.
        int solutions[4] = {0, 0, 0, 0};
        int distinctHints = 0;
        int sameHintRuns = 0;
        int fewestDiffering = 1000;
        int nearMoveRepeats = 0;
        int nearLookAlikes = 0;
    };

    uint64_t seed_;
    std::map<std::string, std::unique_ptr<KindAnalysis>> analyses_;
    std::map<std::string, std::vector<uint32_t>> solutionMemo_;
    std::unordered_set<std::string> used_;  // canonical layouts already in the catalogue
    std::vector<PackResult> packs_;

    // The analysis of a kind, made on first use and kept for the run.
    const KindAnalysis& analysis(const BoardKind& kind);
    // Number of shortest solutions from position `index`, saturating.
    uint32_t countSolutions(const KindAnalysis& a, std::vector<uint32_t>& memo, uint32_t index);
    // Figures of one position as a starting position; par 0 when it has no solution.
    Level survey(const KindAnalysis& a, uint32_t index);
    // The kind and index of a fixed layout; false when it fits no kind.
    bool locate(int width, int height, const char* layout, const KindAnalysis*& a, uint32_t& index);

    // Fills one pack in five phases, each below.
    bool fillPack(const PackPlan& plan, PackResult& result, std::string& error);
    // 1. The par of every slot, and the quoted rows reserved so nothing generated repeats them.
    bool planSlots(const PackPlan& plan, SlotPlan& slots, std::string& error);
    // 2. Every position of the pack's boards that has a par some slot of that board needs.
    CandidatePool gatherCandidates(const PackPlan& plan, const SlotPlan& slots);
    // 3. Which slots start with a piece on the hole (Basic Pack only).
    bool planHolePieces(const PackPlan& plan, const CandidatePool& pool, SlotPlan& slots,
                        std::string& error) const;
    // 4. The quoted rows put in place, and each slot's candidates sorted best-first.
    void placeFixedRows(const PackPlan& plan, const SlotPlan& slots, Placement& placed,
                        PackResult& result);
    void rankCandidates(CandidatePool& pool, PackResult& result) const;
    // 5. Each open slot, scarcest first, takes its best unused candidate.
    std::vector<int> scarceSlotsFirst(const PackPlan& plan, const SlotPlan& slots,
                                      const CandidatePool& pool, const Placement& placed) const;
    bool chooseLevel(int level, const PackPlan& plan, const SlotPlan& slots,
                     const CandidatePool& pool, Placement& placed, PackResult& result,
                     std::string& error);
    // The candidates of one board and par; none when the pool has no such entry.
    static const std::vector<Level>& candidatesFor(const CandidatePool& pool,
                                                   std::pair<int, int> size, int par);

    // The report of one pack, part by part.
    static PackFigures measure(const std::vector<Level>& levels);
    static void writeFigures(std::ostream& out, const PackResult& pack);
    static void writePieceMixes(std::ostream& out, const PackResult& pack);
    static void writeNotes(std::ostream& out, const PackResult& pack);
    static void writeLevels(std::ostream& out, const PackResult& pack);
};
