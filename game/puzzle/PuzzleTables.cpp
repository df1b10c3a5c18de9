// Kind tables for the generator, built whole or in steps.
#include "game/puzzle/PuzzleTables.h"

KindAnalysis& PuzzleTables::slot(const BoardKind& kind) {
    std::unique_ptr<KindAnalysis>& entry = tables_[kind.describe()];
    if (!entry) entry = std::make_unique<KindAnalysis>(kind, false, KindAnalysis::InSteps{});
    return *entry;
}

const KindAnalysis& PuzzleTables::table(const BoardKind& kind) {
    KindAnalysis& analysis = slot(kind);
    while (!analysis.buildSome(UINT32_MAX)) {
    }
    return analysis;
}

const KindAnalysis* PuzzleTables::find(const BoardKind& kind) const {
    const auto found = tables_.find(kind.describe());
    if (found == tables_.end() || !found->second->ok()) return nullptr;
    return found->second.get();
}

bool PuzzleTables::buildSome(const std::vector<BoardKind>& kinds, uint32_t work) {
    for (const BoardKind& kind : kinds) {
        if (has(kind)) continue;
        KindAnalysis& analysis = slot(kind);
        if (analysis.positionCount() == 0) continue;  // a kind that cannot be analysed
        // Each call spends at most `work`; one kind per call keeps a step's length even.
        analysis.buildSome(work);
        return false;
    }
    return true;
}

double PuzzleTables::progress(const std::vector<BoardKind>& kinds) {
    double done = 0, total = 0;
    for (const BoardKind& kind : kinds) {
        const double count = slot(kind).positionCount();
        total += count;
        if (has(kind)) done += count;
    }
    return total > 0 ? done / total : 1.0;
}
