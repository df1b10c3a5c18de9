// Chooses every level of the catalogue from exhaustively analysed board kinds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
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
    bool fillPack(const PackPlan& plan, PackResult& result, std::string& error);
};
