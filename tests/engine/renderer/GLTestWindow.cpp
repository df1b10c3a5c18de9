// A hidden-enough 400 x 640 window with the director attached, for tests that draw and read
// pixels back.
#include "tests/engine/renderer/GLTestWindow.h"

#include <GL/glew.h>

#include <cstdlib>
#include <sstream>

#include "engine/base/Director.h"
#include "engine/core/Mat4.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/ReleasePoolStack.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"

namespace testing_gl {

using namespace engine;

// A failed assertion returns from here at once, so the projection is set only when the harness
// came up; GoogleTest then skips the test body but still runs TearDown.
void GLTest::SetUp() {
    harness::TestHarness::Options options;
    options.designWidth = kWidth;
    options.designHeight = kHeight;
    harness_ = std::make_unique<harness::TestHarness>(options);
    ASSERT_TRUE(harness_->ok()) << "no window: run the tests under xvfb-run";
    director()->applyProjection(Projection::Orthographic);
}

void GLTest::TearDown() {
    // Ends the director: its tear-down releases every GL object of the drawing code.
    harness_.reset();
}

Director* GLTest::director() const {
    return Director::instance();
}

Renderer* GLTest::renderer() const {
    return Director::instance()->renderer();
}

void GLTest::clear() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Visits the tree without clearing or calling renderAll, so a test can inspect the renderer
// between the two steps that drawFrame runs together.
void GLTest::traverseOnly(Node* root) {
    root->traverse(renderer(), Mat4(), 0);
}

// A null root is allowed: the screen is still cleared and renderAll still runs, handling whatever
// was given to the renderer beforehand.
void GLTest::drawFrame(Node* root) {
    clear();
    if (root != nullptr) traverseOnly(root);
    renderer()->renderAll();
    // Blocks until GL has completed the drawing. No buffers are swapped here, so pixelAt can read
    // the frame just drawn.
    glFinish();
}

// Coordinates are framebuffer pixels counted from the lower left corner, as glReadPixels takes
// them. If the read fails, the zeroed array comes back as (0, 0, 0, 0).
Color4B GLTest::pixelAt(int x, int y) const {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                     int tolerance) {
    // The tolerance is inclusive and applies to each channel separately: with 2, 100 matches 102
    // but not 103.
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    // Alpha of the window's framebuffer is not compared: the visible result is the colour.
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream text;
    // Without the casts, byte-sized channels would print as characters instead of numbers.
    text << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
         << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
         << ")";
    return ::testing::AssertionFailure() << text.str();
}

}  // namespace testing_gl

#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"

namespace testing_gl {

// Returns null when either the image or the texture cannot be initialised, so callers should check
// before use.
engine::Texture2D* pixelTexture(int width, int height, const std::vector<unsigned char>& rgba,
                                bool premultiplied) {
    engine::Image* image = engine::Image::create();
    if (!image->initFromRaw(rgba.data(), static_cast<std::ptrdiff_t>(rgba.size()), width, height, 8,
                            premultiplied)) {
        return nullptr;
    }
    engine::Texture2D* texture = engine::Texture2D::create();
    if (!texture->initFromImage(image)) return nullptr;
    return texture;
}

// The colour is stored as given and the flag merely passed on: for premultiplied data the caller
// multiplies by alpha first. A 2 x 2 texture gets 16 bytes, four per pixel.
engine::Texture2D* solidTexture(int width, int height, const engine::Color4B& color,
                                bool premultiplied) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    }
    return pixelTexture(width, height, rgba, premultiplied);
}

}  // namespace testing_gl
