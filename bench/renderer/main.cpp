// Measures what quad batching saves: one texture for every sprite against two alternating ones.
#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/ReleasePoolStack.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/Texture2D.h"

using namespace engine;

namespace {

// Builds two trees of equal sprites in equal places, one using a single texture and one switching
// texture at each sprite, and times whole frames of both through the director's renderer. The
// window and director must be set up before the textures and trees are made. One uncounted pass
// runs first; then the alternating tree is timed, then the batched one, and main() prints times,
// draw calls and their ratio.
constexpr int kSprites = 2000;
constexpr int kFrames = 60;

// Fills 16 * 16 = 256 pixels of four bytes each, 1024 bytes in all, with one opaque colour.
// Returns null when either the image or the texture fails to initialise.
Texture2D* solid(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 16 * 16; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    Image* image = Image::create();
    Texture2D* texture = Texture2D::create();
    if (!image->initFromRaw(rgba.data(), static_cast<std::ptrdiff_t>(rgba.size()), 16, 16, 8,
                            true) ||
        !texture->initFromImage(image)) {
        return nullptr;
    }
    return texture;
}

// Seconds per frame for the tree, and the draw calls of its last frame.
double timeFrames(Node* root, unsigned& drawCalls) {
    Renderer* renderer = Director::instance()->renderer();
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        glClear(GL_COLOR_BUFFER_BIT);
        root->traverse(renderer, Mat4(), Node::kTransformDirty);
        renderer->renderAll();
        // Waits until GL has finished the frame, so the measured time includes the drawing itself
        // and not just the queuing of commands.
        glFinish();
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    drawCalls = renderer->drawCalls();
    return elapsed.count() / kFrames;
}

Node* field(Texture2D* a, Texture2D* b) {
    Node* root = Node::create();
    for (int i = 0; i < kSprites; ++i) {
        // Even sprites take a and odd ones b, so with two textures no neighbours in child order
        // share one. Passing the same texture twice gives the batched case.
        Sprite* sprite = Sprite::createFromTexture(i % 2 == 0 ? a : b);
        // Spreads positions over 8 to 391 across and 8 to 631 up, inside the 400 by 640 design
        // area. Sprite 30 lands at 8 + 390 % 384 = 14 and 8 + 210 = 218.
        sprite->setPosition(static_cast<float>(8 + (i * 13) % 384),
                            static_cast<float>(8 + (i * 7) % 624));
        root->attachChild(sprite);
    }
    return root;
}

}  // namespace

int main() {
    GLView* view = GLView::createWindowed("renderer bench", Size(400, 640));
    if (view == nullptr) {
        std::fprintf(stderr, "no window: run under xvfb-run\n");
        return 1;
    }
    view->setDesignArea(400, 640, FitPolicy::Fit);
    Director* director = Director::instance();
    director->setView(view);
    director->applyProjection(Projection::Orthographic);

    Texture2D* red = solid(255, 0, 0);
    Texture2D* blue = solid(0, 0, 255);
    Node* batched = field(red, red);
    Node* alternating = field(red, blue);
    // Each tree needs its own reference before the pool is drained below, or the drain could free
    // it. The releases at the end balance these.
    batched->retain();
    alternating->retain();
    ReleasePoolStack::instance()->currentPool()->drain();

    unsigned batchedCalls = 0, alternatingCalls = 0;
    timeFrames(batched, batchedCalls);  // warm-up: programs, buffers, driver caches
    double alternatingTime = timeFrames(alternating, alternatingCalls);
    double batchedTime = timeFrames(batched, batchedCalls);
    std::printf("%d sprites, %d frames each (software GL, shared machine: compare the ratio)\n",
                kSprites, kFrames);
    std::printf("one texture:        %6.2f ms/frame, %u draw calls\n", batchedTime * 1000,
                batchedCalls);
    std::printf("alternating two:    %6.2f ms/frame, %u draw calls\n", alternatingTime * 1000,
                alternatingCalls);
    // Above 1 means batching is faster: 6 ms alternating against 3 ms batched prints 2.00x.
    std::printf("batching speed-up:  %.2fx\n", alternatingTime / batchedTime);

    batched->release();
    alternating->release();
    director->requestEnd();
    director->frameStep();
    return 0;
}
