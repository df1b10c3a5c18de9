// One line of news at the foot of whatever screen is showing: a code copied, a code refused.
#pragma once

#include <string>

namespace engine {
class LabelTTF;
class Scene;
}  // namespace engine

// The line belongs to the running scene and goes with it; a new line replaces the one shown.
// It stays a few seconds, long enough to be read, and never takes input.
class PuzzleNotice {
public:
    static constexpr float kSeconds = 4.0f;
    // The node tag the line carries in its scene.
    static constexpr int kTag = 0x7031;

    // Shows the line on the running scene (or the one about to run, when a change is pending).
    static void show(const std::string& text);
    // The line on a scene, or null; for tests.
    static engine::LabelTTF* shownOn(engine::Scene* scene);
};
