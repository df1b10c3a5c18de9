// A board screen for a benchmark: any level of a pack, every level open, in a scene of its own.
#pragma once

#include <memory>

class BoardLayer;
class PackSession;
namespace engine {
class Scene;
}

namespace bench {

// A board on level `level` (0-based) of the catalogue pack named `packName`, in Challenge Mode,
// with every level of the pack open so next and previous go anywhere, alone in a new scene (not
// yet on the director's stack). The record lives in the session only: nothing is stored until
// the benchmark solves a level, and then in the stage's scratch settings. Exits the process with a
// message when the pack or level does not exist.
struct BenchBoard {
    static BenchBoard open(const char* packName, int level);

    BoardLayer* board = nullptr;
    engine::Scene* scene = nullptr;
    // The session the board plays, which a level list opened on top may show too.
    std::shared_ptr<PackSession> session;
};

// A session on a catalogue pack in Challenge Mode at its first level, every level open.
std::shared_ptr<PackSession> openPackSession(const char* packName);

}  // namespace bench
