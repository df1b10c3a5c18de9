// The engine's conductor: frame step, scene stack, matrix stacks, projection, shared services.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Mat4.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/platform/LoopClient.h"
#include "engine/platform/ViewClient.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

// The director's matrix stacks: what nodes draw with and what the shaders project by.
enum class MatrixStack { ModelView, Projection };

// The game draws under the perspective camera, which the flip transitions need; orthographic
// projection is for tests and benchmarks that want design units to be window pixels.
enum class Projection { Orthographic, Perspective };

// The director drives the application's run loop (it registers itself as the loop client while
// it exists) and hears from its window view.
class Director : public Ref, public LoopClient, public ViewClient {
public:
    // Names of the custom events dispatched around every frame.
    static constexpr const char* kEventProjectionChanged = "director_projection_changed";
    static constexpr const char* kEventAfterDraw = "director_after_draw";
    static constexpr const char* kEventAfterVisit = "director_after_visit";
    static constexpr const char* kEventAfterUpdate = "director_after_update";

    // The process-wide director, created and initialised on first use. After a tear-down
    // (requestEnd and the next frame step) the slot is empty and the next call starts afresh.
    static Director* instance();
    // The director if one exists, without creating one.
    static Director* existingInstance();

    ~Director() override;
    virtual bool initialise();
    virtual void setFrameInterval(double seconds);
    virtual void stopLoop() = 0;
    virtual void startLoop() = 0;
    // One iteration of the frame loop, called by the application's run loop.
    void frameStep() override = 0;
    // Finished sound effects are handled after each pass's window events, on the main thread.
    void afterEvents() override;
    // The user closed the window: end, and let one more frame step tear everything down.
    void endNow() override;

    // The scene becomes the bottom of the stack and the frame loop starts.
    void startWithScene(Scene* scene);
    // Pushes the scene (retained by the stack); it runs from the next drawn frame.
    void stackScene(Scene* scene);
    // Pops the top scene; popping the last one ends the program.
    void unstackScene();
    // Replaces the top of the stack; used by transitions when they finish.
    void switchScene(Scene* scene);
    // The next frame step tears the director down.
    void requestEnd() { endRequested_ = true; }
    bool endRequested() const { return endRequested_; }

    // Retains the view, hands its input to the event dispatcher and sets up GL for it.
    void setView(GLView* view);
    GLView* view() const { return view_; }
    // The view's scale or design size changed.
    void viewGeometryChanged() override;
    // The window moved or changed size.
    void viewMoved() override { applyViewport(); }
    // The window was exposed: its whole picture is drawn again.
    void viewNeedsRedraw() override;
    const Size& windowSize() const { return windowSize_; }
    Size viewableSize() const;
    Vec2 viewableOrigin() const;
    // Design units with y downwards (as touches carry them) to drawing space, on the z = 0
    // plane under the current projection.
    Vec2 toDrawingSpace(const Vec2& point) const;

    void saveMatrix(MatrixStack kind);
    void restoreMatrix(MatrixStack kind);
    void replaceTopMatrix(MatrixStack kind, const Mat4& matrix);
    Mat4 topMatrix(MatrixStack kind) const;
    void resetMatrixStacks();
    std::size_t matrixStackDepth(MatrixStack kind) const;

    void applyViewport();
    void applyProjection(Projection mode);

    void pause();
    void resume();

    void setStatisticsShown(bool shown) { statisticsShown_ = shown; }
    bool statisticsShown() const { return statisticsShown_; }

    // Drawing only when the picture can have changed. Node setters (position, scale, rotation,
    // visibility, colour, opacity, texture, text, z order, children), running actions, input,
    // scene changes and the window ask for a redraw; a frame step without such a request
    // still ticks the scheduler, actions and timers but neither draws nor swaps. Anything that
    // draws from state of its own (a custom-drawn layer, a particle system) asks for itself.
    static void requestRedraw() { redrawRequested_ = true; }
    // Off by default; on, every frame step draws the whole window (for comparison and for
    // tests).
    void setDrawsEveryFrame(bool every) override;
    // On by default: a drawn frame redraws only the rectangles that changed since the last one,
    // into a picture kept between frames (Renderer::drawFrame); off, every drawn frame is drawn
    // whole. A scene change, an exposure or a resize redraws the whole window either way.
    void setDrawsDamageOnly(bool damageOnly) override;
    // At once while an action runs, a per-frame update is active, a scene waits to run, a redraw
    // was asked for or every frame is drawn; otherwise when the soonest timer falls due, counted
    // from the last frame step; never while nothing is scheduled at all (or the director is
    // paused). So a still screen lets the run loop sleep until input comes.
    std::int64_t nextStepDue() const override;
    // Whether the next tick advances an action or runs a per-frame update.
    bool somethingMoves() const;

    double frameInterval() const { return frameInterval_; }
    float frameDelta() const { return frameDelta_; }
    unsigned int framesDrawn() const override { return framesDrawn_; }
    Scene* runningScene() const { return currentScene_; }
    Scene* pendingScene() const { return pendingScene_; }
    const std::vector<Scene*>& sceneStack() const { return sceneStack_; }
    // Whether the scene being replaced is cleaned up (false after stackScene).
    bool cleanUpOutgoing() const { return cleanUpOutgoing_; }

    Scheduler* scheduler() const { return scheduler_; }
    ActionManager* actionManager() const { return actionManager_; }
    EventDispatcher* eventDispatcher() const { return eventDispatcher_; }
    TextureCache* textureCache() const { return textureCache_; }
    Renderer* renderer() const { return renderer_; }

protected:
    Director();

    // Frame parts used by the loop subclass.
    void measureFrameDelta();
    void drawFrame();
    void tearDown();
    // Lets go of the view: it no longer hands this director input or window changes.
    void detachView();
    void applyGLDefaults();
    void switchToPendingScene();
    void readTime(std::int32_t& seconds, std::int32_t& microseconds) const;
    // Tells the platform how many screens lie over the bottom one.
    void tellScreensAbove() const;

    std::vector<Mat4>& stack(MatrixStack kind) { return matrixStacks_[static_cast<int>(kind)]; }
    const std::vector<Mat4>& stack(MatrixStack kind) const {
        return matrixStacks_[static_cast<int>(kind)];
    }

    std::vector<Mat4> matrixStacks_[2];
    bool endRequested_ = false;
    Scheduler* scheduler_ = nullptr;              // owned
    ActionManager* actionManager_ = nullptr;      // owned
    EventDispatcher* eventDispatcher_ = nullptr;  // owned
    float frameDelta_ = 0.0f;
    GLView* view_ = nullptr;                // retained
    TextureCache* textureCache_ = nullptr;  // owned
    double frameInterval_ = 1.0 / 60.0;
    double savedFrameInterval_ = 1.0 / 60.0;
    bool statisticsShown_ = false;
    bool paused_ = false;
    unsigned int framesDrawn_ = 0;
    Scene* currentScene_ = nullptr;  // retained
    Scene* pendingScene_ = nullptr;  // plain reference; the scene stack holds it
    bool cleanUpOutgoing_ = false;
    std::vector<Scene*> sceneStack_;  // retained
    std::int32_t previousSeconds_ = 0;
    std::int32_t previousMicroseconds_ = 0;
    bool zeroNextDelta_ = false;
    // Nothing moved after the last frame step, so whatever moves at the next one was started
    // since (by input, as a rule, after the loop waited): its per-frame updates get one frame
    // interval at most, not the whole still stretch. Timers get the real time.
    bool stillAfterLastStep_ = false;
    bool drawsEveryFrame_ = false;
    static inline bool redrawRequested_ = true;
    Projection projectionMode_ = Projection::Perspective;
    Size windowSize_;
    float contentScale_ = 1.0f;
    Renderer* renderer_ = nullptr;  // owned
};

}  // namespace engine
