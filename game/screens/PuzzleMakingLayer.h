// The line that shows how far a new puzzle's tables have come, until the puzzle is made.
#pragma once

#include <functional>

#include "engine/base/Layer.h"
#include "game/puzzle/PuzzleGenerator.h"

namespace engine {
class LabelTTF;
}

// Laid over the screen that asked for the puzzle; takes no input, so the screen below stays
// usable, and asking for another puzzle replaces this one. Once PuzzleWorker has the puzzle,
// `made` gets it and the layer goes.
class PuzzleMakingLayer : public engine::Layer {
public:
    using Made = std::function<void(const PuzzleGenerator::Puzzle&)>;

    // Waits on the running scene; a waiting layer already there is replaced.
    static void waitFor(Made made);

    bool initialise() override;
    void update(float dt) override;
    engine::LabelTTF* line() const { return line_; }

    static constexpr int kTag = 0x7032;

protected:
    explicit PuzzleMakingLayer(Made made) : made_(std::move(made)) {}

private:
    Made made_;
    engine::LabelTTF* line_ = nullptr;
};
