// A hidden-enough 400 x 640 window with the director attached, for tests that draw and read
// pixels back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Node.h"
#include "engine/core/Color.h"
#include "tests/harness/TestHarness.h"

namespace engine {
class Director;
class Renderer;
}  // namespace engine

namespace testing_gl {

// A fresh director and window per test (the shared harness), drawn with an orthographic
// projection and a 400 x 640 design area, so that design units are window pixels (origin lower
// left). Frames are drawn directly (traverse, then execute) and read back before any swap.
class GLTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 640;

    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const;
    engine::Renderer* renderer() const;

    // Clears to black, traverses `root` (queuing its commands) and executes the frame.
    void drawFrame(engine::Node* root);
    harness::TestHarness& harness() { return *harness_; }
    // Traverses without executing: what `root` would queue.
    void traverseOnly(engine::Node* root);
    // The pixel at (x, y), counted from the lower left as GL does.
    engine::Color4B pixelAt(int x, int y) const;
    void clear();

private:
    std::unique_ptr<harness::TestHarness> harness_;
};

// Colours within `tolerance` per channel of each other.
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance = 2);

}  // namespace testing_gl

namespace engine {
class Texture2D;
}

namespace testing_gl {

// A texture of one colour (RGBA bytes taken as given), autoreleased.
engine::Texture2D* solidTexture(int width, int height, const engine::Color4B& color,
                                bool premultiplied);
// A texture from explicit RGBA pixels, rows top first.
engine::Texture2D* pixelTexture(int width, int height, const std::vector<unsigned char>& rgba,
                                bool premultiplied);

}  // namespace testing_gl
