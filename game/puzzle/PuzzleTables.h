// The whole-kind analyses a generator draws on, made on demand and kept.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/BoardKind.h"
#include "game/puzzle/KindAnalysis.h"

// The same analysis the hints answer from (distances only, no move lists), so a table made here
// can serve the hint button too. A table of the largest kind takes a fifth of a second natively
// and longer in a page, so a screen builds the ones it needs in steps (buildSome) and shows
// how far it has come; a tool or a test just asks (table) and waits. Not thread-safe.
class PuzzleTables {
public:
    // The table of a kind, built now when it is not there yet.
    const KindAnalysis& table(const BoardKind& kind);
    // The table when it is complete, or nullptr.
    const KindAnalysis* find(const BoardKind& kind) const;
    bool has(const BoardKind& kind) const { return find(kind) != nullptr; }

    // Builds on for about `work` positions' worth, kind after kind in the order given; true
    // once every one of them is complete.
    bool buildSome(const std::vector<BoardKind>& kinds, uint32_t work);
    // How much of those kinds' tables is built, from 0 to 1, by their numbers of positions.
    double progress(const std::vector<BoardKind>& kinds);

    std::size_t size() const { return tables_.size(); }

private:
    KindAnalysis& slot(const BoardKind& kind);

    // By BoardKind::describe(); an ordered map, so nothing depends on a hash.
    std::map<std::string, std::unique_ptr<KindAnalysis>> tables_;
};
