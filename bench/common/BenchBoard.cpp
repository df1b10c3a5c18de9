// A board screen for a benchmark: any level of a pack, every level open, in a scene of its own.
#include "bench/common/BenchBoard.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Scene.h"
#include "game/puzzle/Catalogue.h"
#include "game/screens/BoardLayer.h"
#include "game/shell/PackLevels.h"
#include "game/shell/PackSession.h"

namespace bench {

namespace {

// The pack, with a record that opens every level while none is stored.
class OpenPack : public PackLevels {
public:
    using PackLevels::PackLevels;
    std::string storedRecord() const override {
        const std::string stored = PackLevels::storedRecord();
        return stored.empty() ? std::string(static_cast<size_t>(levelCount()), '=') : stored;
    }
};

}  // namespace

std::shared_ptr<PackSession> openPackSession(const char* packName) {
    const PackInfo* pack = Catalogue::findPack(packName);
    if (!pack) {
        std::fprintf(stderr, "no pack named \"%s\"\n", packName);
        std::exit(1);
    }
    return std::make_shared<PackSession>(std::make_shared<OpenPack>(*pack, true), true);
}

BenchBoard BenchBoard::open(const char* packName, int level) {
    BenchBoard b;
    b.session = openPackSession(packName);
    if (!b.session->open(level)) {
        std::fprintf(stderr, "%s has no level %d\n", packName, level + 1);
        std::exit(1);
    }
    b.board = BoardLayer::create(b.session);
    if (!b.board) {
        std::fprintf(stderr, "the board of %s level %d could not be made\n", packName, level + 1);
        std::exit(1);
    }
    b.scene = engine::Scene::create();
    b.scene->attachChild(b.board);
    return b;
}

}  // namespace bench
