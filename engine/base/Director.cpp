// Director: scene stack, frame drawing, delta measurement, matrix stacks and projection.
#include "engine/base/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundEngine.h"
#include "engine/base/ActionManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/LoopDirector.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Navigation.h"
#include "engine/platform/OpenGL.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

// Holds the scene stack and turns a loop step into a tick, a scene switch if one is due, and a
// picture if one was asked for. stackScene(), unstackScene() and switchScene() change the stack at
// once but only note the new top in pendingScene_; drawFrame() makes it current after the tick,
// not in the middle of an update. nextStepDue() tells the loop how long it may sleep between
// steps. The stack and currentScene_ each hold their own reference to a scene, while pendingScene_
// borrows the stack's.
Director* theDirector = nullptr;

// Single-precision epsilon: a frame whose delta is below it is not worth drawing.
constexpr float kEpsilon = 1.1920929e-7f;

}  // namespace

Director* Director::instance() {
    if (!theDirector) {
        // Assigned before initialise(), so that a call of instance() reached from there gets this
        // director and does not build a second one.
        theDirector = new LoopDirector();
        theDirector->initialise();
    }
    return theDirector;
}

Director* Director::existingInstance() {
    return theDirector;
}

Director::Director() {
    Application::setLoopClient(this);
}

Director::~Director() {
    if (Application::loopClient() == this) Application::setLoopClient(nullptr);
    for (Scene* scene : sceneStack_)
        scene->release();
    if (currentScene_) currentScene_->release();
    detachView();
    if (textureCache_) textureCache_->release();
    if (renderer_) renderer_->release();
    // The frame update calls the action manager through a plain pointer, so it leaves the
    // scheduler before the manager's reference is dropped.
    scheduler_->unscheduleFrameUpdate(actionManager_);
    actionManager_->release();
    eventDispatcher_->release();
    scheduler_->release();
    if (theDirector == this) theDirector = nullptr;
}

bool Director::initialise() {
    frameInterval_ = savedFrameInterval_ = 1.0 / 60.0;
    statisticsShown_ = false;
    projectionMode_ = Projection::Perspective;
    sceneStack_.reserve(15);

    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    ActionManager* manager = actionManager_;
    scheduler_->scheduleFrameUpdate([manager](float dt) { manager->tick(dt); }, actionManager_,
                                    Scheduler::kLowestPriority, false);

    eventDispatcher_ = new EventDispatcher();
    textureCache_ = new TextureCache();
    resetMatrixStacks();
    renderer_ = new Renderer();
    return true;
}

void Director::setFrameInterval(double seconds) {
    frameInterval_ = seconds;
}

void Director::startWithScene(Scene* scene) {
    stackScene(scene);
    startLoop();
}

void Director::stackScene(Scene* scene) {
    // The covered scene comes back when this one is popped, so the switch must not call cleanUp()
    // on it.
    cleanUpOutgoing_ = false;
    scene->retain();
    sceneStack_.push_back(scene);
    pendingScene_ = scene;
    tellScreensAbove();
}

void Director::tellScreensAbove() const {
    // The platform's Back and history follow the stack (a page's Back button acts as Escape
    // while there is a screen to go back from).
    Navigation::setScreensAbove(static_cast<int>(sceneStack_.size()) - 1);
}

void Director::unstackScene() {
    if (sceneStack_.empty()) return;
    Scene* top = sceneStack_.back();
    sceneStack_.pop_back();
    // A scene popped before it was switched to is still pending; the pointer holds no reference
    // and must not outlive the release below.
    if (top == pendingScene_) pendingScene_ = nullptr;
    top->release();
    if (sceneStack_.empty()) {
        requestEnd();
    } else {
        // The popped scene may still be on screen: currentScene_ keeps it alive until the switch,
        // which then cleans it up.
        cleanUpOutgoing_ = true;
        pendingScene_ = sceneStack_.back();
    }
    tellScreensAbove();
}

void Director::switchScene(Scene* scene) {
    if (scene == pendingScene_) return;
    if (pendingScene_) {
        // A scene pushed in this frame is replaced before it ever ran.
        if (pendingScene_->isRunning()) pendingScene_->exit();
        pendingScene_->cleanUp();
        pendingScene_ = nullptr;
    }
    cleanUpOutgoing_ = true;
    // Retained before the old top is released, so that a scene already at the top survives being
    // its own replacement.
    scene->retain();
    if (sceneStack_.empty()) {
        sceneStack_.push_back(scene);
    } else {
        sceneStack_.back()->release();
        sceneStack_.back() = scene;
    }
    pendingScene_ = scene;
    tellScreensAbove();
}

void Director::setView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    detachView();
    view_ = view;
    if (!view_) return;
    view_->setClient(this);
    view_->setInputSink(eventDispatcher_);
    windowSize_ = view_->designSize();
    applyGLDefaults();
    if (view_->hasWindow()) renderer_->setUpBuffers();
    eventDispatcher_->setEnabled(true);
}

void Director::detachView() {
    if (!view_) return;
    // Only this director's own registrations are undone; a client or sink set by someone else
    // stays.
    if (view_->client() == this) view_->setClient(nullptr);
    if (view_->inputSink() == eventDispatcher_) view_->setInputSink(nullptr);
    view_->release();
    view_ = nullptr;
}

void Director::afterEvents() {
    audio::SoundEngine::pumpNotices();
}

void Director::endNow() {
    requestEnd();
    frameStep();
}

void Director::viewGeometryChanged() {
    if (!view_) return;
    windowSize_ = view_->designSize();
    applyGLDefaults();
}

void Director::applyGLDefaults() {
    requestRedraw();
    renderer_->damageAll();
    if (view_ && view_->hasWindow()) {
        // Through the state cache, so that it knows what GL now holds.
        cachedBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
    applyProjection(projectionMode_);
}

Size Director::viewableSize() const {
    return view_ ? view_->viewableSize() : Size();
}

Vec2 Director::viewableOrigin() const {
    return view_ ? view_->viewableOrigin() : Vec2();
}

// Undoes the projection for a point in design units measured from the top left. The point becomes
// clip coordinates with y turned upwards: in an 800 by 600 design, (200, 150) becomes (-0.5, 0.5).
// The depth is the one on which the origin of drawing space lands, so the inverse leads back to
// the plane z = 0; dividing by w then removes the perspective.
Vec2 Director::toDrawingSpace(const Vec2& point) const {
    const Mat4 t = topMatrix(MatrixStack::Projection) * topMatrix(MatrixStack::ModelView);
    const Mat4 inverse = t.inverse();
    const float zClip = t[14] / t[15];
    const Size design = view_ ? view_->designSize() : windowSize_;
    if (design.width == 0.0f || design.height == 0.0f) return point;
    const Vec4 clip{2.0f * point.x / design.width - 1.0f, 1.0f - 2.0f * point.y / design.height,
                    zClip, 1.0f};
    const Vec4 g = inverse.transform(clip);
    return Vec2(g.x / g.w, g.y / g.w);
}

void Director::saveMatrix(MatrixStack kind) {
    std::vector<Mat4>& matrices = stack(kind);
    matrices.push_back(matrices.back());
}

void Director::restoreMatrix(MatrixStack kind) {
    // The bottom entry stays: an unbalanced restore must not leave the stack without a top.
    std::vector<Mat4>& matrices = stack(kind);
    if (matrices.size() > 1) matrices.pop_back();
}

void Director::replaceTopMatrix(MatrixStack kind, const Mat4& matrix) {
    stack(kind).back() = matrix;
}

Mat4 Director::topMatrix(MatrixStack kind) const {
    return stack(kind).back();
}

void Director::resetMatrixStacks() {
    for (auto& stack : matrixStacks_) {
        stack.clear();
        stack.push_back(Mat4());
    }
}

std::size_t Director::matrixStackDepth(MatrixStack kind) const {
    return stack(kind).size();
}

void Director::applyViewport() {
    if (view_) view_->setViewportInDesignUnits(0, 0, windowSize_.width, windowSize_.height);
}

void Director::applyProjection(Projection mode) {
    const float w = windowSize_.width;
    const float h = windowSize_.height;
    applyViewport();
    if (mode == Projection::Orthographic) {
        replaceTopMatrix(MatrixStack::Projection,
                         Mat4() * Mat4::orthographic(0, w, 0, h, -1024, 1024));
        replaceTopMatrix(MatrixStack::ModelView, Mat4());
    } else if (w > 0 && h > 0) {
        // From this distance a 60-degree view spans about h units on the plane z = 0, so drawing
        // units there match design units closely. For h = 600 the eye stands at about 518.8, the
        // view spans about 599, and the far plane at about 818.8 leaves 300 units of depth behind
        // the plane.
        const float zEye = h / 1.1566f;
        const Mat4 perspective = Mat4::perspective(60.0f, w / h, 10.0f, zEye + h / 2.0f);
        const Mat4 camera =
            Mat4::lookAt(Vec3(w / 2, h / 2, zEye), Vec3(w / 2, h / 2, 0), Vec3(0, 1, 0));
        replaceTopMatrix(MatrixStack::Projection, Mat4() * perspective * camera);
        replaceTopMatrix(MatrixStack::ModelView, Mat4());
    }
    // Reached with an empty window too: perspective then leaves the matrices as they were, but the
    // mode is kept for the next geometry change and listeners are still told.
    projectionMode_ = mode;
    eventDispatcher_->dispatchCustomEvent(kEventProjectionChanged, this);
}

void Director::pause() {
    // A second pause would save the slow 0.25 s interval as the one to restore.
    if (paused_) return;
    savedFrameInterval_ = frameInterval_;
    setFrameInterval(0.25);
    paused_ = true;
}

// The action manager's own frame update stays registered whether or not an action runs, so it says
// nothing about movement; the manager is asked directly and handed to the scheduler as the one to
// leave out.
bool Director::somethingMoves() const {
    return actionManager_->hasRunningActions() || scheduler_->hasActiveFrameUpdates(actionManager_);
}

std::int64_t Director::nextStepDue() const {
    // Checked before the pause, so a paused director still switches scenes and redraws when asked.
    if (endRequested_ || redrawRequested_ || pendingScene_ || drawsEveryFrame_) {
        return LoopClient::kAtOnce;
    }
    if (paused_) return LoopClient::kNever;
    if (actionManager_->hasRunningActions()) return LoopClient::kAtOnce;
    const double seconds = scheduler_->secondsUntilDue(actionManager_);
    if (seconds <= 0.0) return LoopClient::kAtOnce;
    if (std::isinf(seconds)) return LoopClient::kNever;
    // Timers advance by the measured delta, in whole microseconds from the last step's time:
    // waking a microsecond (and a millionth) late makes sure the timer has reached its time
    // when the step adds the delta up in single precision.
    const std::int64_t last = static_cast<std::int64_t>(previousSeconds_) * Clock::kTicksPerSecond +
                              static_cast<std::int64_t>(previousMicroseconds_) * 1000;
    // For a timer due in 0.5 s this gives ceil(500000.5) + 1 = 500002 microseconds, counted from
    // the last step and not from now.
    const double microseconds = std::ceil(seconds * 1e6 * (1.0 + 1e-6)) + 1.0;
    return last + static_cast<std::int64_t>(microseconds) * 1000;
}

void Director::setDrawsEveryFrame(bool every) {
    drawsEveryFrame_ = every;
    requestRedraw();
}

void Director::setDrawsDamageOnly(bool damageOnly) {
    renderer_->setDamageOnly(damageOnly);
    requestRedraw();
}

void Director::viewNeedsRedraw() {
    renderer_->damageAll();
    requestRedraw();
}

void Director::resume() {
    if (!paused_) return;
    setFrameInterval(savedFrameInterval_);
    paused_ = false;
    frameDelta_ = 0.0f;
    // Without this the first delta after the pause would take in time that passed while paused.
    zeroNextDelta_ = true;
}

void Director::readTime(std::int32_t& seconds, std::int32_t& microseconds) const {
    const std::int64_t ticks = Clock::instance()->now();
    const std::int64_t whole = ticks / Clock::kTicksPerSecond;
    seconds = static_cast<std::int32_t>(whole);
    microseconds =
        static_cast<std::int32_t>(ticks * 1000000 / Clock::kTicksPerSecond - whole * 1000000);
}

void Director::measureFrameDelta() {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    readTime(seconds, microseconds);
    if (zeroNextDelta_) {
        frameDelta_ = 0.0f;
        zeroNextDelta_ = false;
    } else {
        // Whole numbers are subtracted before the conversion, since a float could not hold a large
        // clock time to the microsecond. From 12 s 990000 to 13 s 6000 this is 1 - 0.984 = 0.016
        // s.
        frameDelta_ = static_cast<float>(seconds - previousSeconds_) +
                      static_cast<float>(microseconds - previousMicroseconds_) / 1000000.0f;
        if (!(frameDelta_ > 0.0f)) frameDelta_ = 0.0f;
    }
    previousSeconds_ = seconds;
    previousMicroseconds_ = microseconds;
}

void Director::drawFrame() {
    measureFrameDelta();
    // A step without elapsed time (the first after a scene starts, or after a resume) ticks
    // nothing but still draws: the first picture must not wait a whole frame interval.
    const bool timePassed = frameDelta_ >= kEpsilon;

    if (timePassed && !paused_) {
        // After a still step the loop may have slept for long. Timers need that whole time, but an
        // action started now would leap ahead, so frame updates get at most one interval: after 2
        // s asleep at 60 frames a second, timers advance 2 s and updates about 0.017 s.
        const float updateDelta = stillAfterLastStep_
                                      ? std::min(frameDelta_, static_cast<float>(frameInterval_))
                                      : frameDelta_;
        scheduler_->tick(frameDelta_, updateDelta);
        eventDispatcher_->dispatchCustomEvent(kEventAfterUpdate, this);
    }
    if (pendingScene_) {
        switchToPendingScene();
        requestRedraw();
        renderer_->damageAll();
    }
    // Asked after the switch, so that actions of a scene just entered count as movement.
    stillAfterLastStep_ = !somethingMoves();
    // Without elapsed time nothing moved: only a request (the scene switch) draws then.
    if (!redrawRequested_ && !(drawsEveryFrame_ && timePassed)) return;

    renderer_->beginFrame();
    saveMatrix(MatrixStack::ModelView);
    if (currentScene_) {
        currentScene_->traverse(renderer_, Mat4(), 0);
        eventDispatcher_->dispatchCustomEvent(kEventAfterVisit, this);
    }
    // Drawing every frame means what it always did: the whole window, every frame.
    renderer_->drawFrame(drawsEveryFrame_);
    // Changes made while the scene was traversed are in this picture; later ones ask again.
    redrawRequested_ = false;
    eventDispatcher_->dispatchCustomEvent(kEventAfterDraw, this);
    restoreMatrix(MatrixStack::ModelView);
    ++framesDrawn_;
    if (view_) view_->presentFrame(renderer_->lastDamageBoxes());
}

void Director::switchToPendingScene() {
    // Two cases leave out part of the usual exit and enter. When the next scene is a transition,
    // the outgoing one is released here without exit() or cleanUp(). When a transition is being
    // left, it is exited as usual, but the next scene gets no enter() calls here.
    const bool leavingTransition = currentScene_ && currentScene_->isTransition();
    Scene* next = pendingScene_;
    if (!next->isTransition() && currentScene_) {
        currentScene_->exitTransitionStarted();
        currentScene_->exit();
        if (cleanUpOutgoing_) currentScene_->cleanUp();
    }
    if (currentScene_) currentScene_->release();
    currentScene_ = next;
    currentScene_->retain();
    // Cleared before enter(), so that a scene which asks for another one while entering has that
    // request kept for the next step.
    pendingScene_ = nullptr;
    if (!leavingTransition) {
        currentScene_->enter();
        currentScene_->enterTransitionFinished();
    }
}

void Director::tearDown() {
    scheduler_->cancelEverything();
    eventDispatcher_->setEnabled(false);
    Scene* running = currentScene_;
    if (running) {
        running->exit();
        running->cleanUp();
    }
    // The scenes beneath were left when covered, but their nodes' actions and timers are still
    // held by the action manager and the scheduler, which the nodes hold in turn; without their
    // clean-up, neither side would ever be freed.
    for (Scene* scene : sceneStack_) {
        if (scene != running) scene->cleanUp();
        scene->release();
    }
    sceneStack_.clear();
    if (running) running->release();
    currentScene_ = nullptr;
    pendingScene_ = nullptr;
    stopLoop();
    // Textures and the renderer's GL resources go while the view is still open, because GL objects
    // can only be deleted while their context exists.
    if (textureCache_) {
        textureCache_->release();
        textureCache_ = nullptr;
    }
    renderer_->releaseGLResources();
    if (view_) {
        GLView* view = view_;
        // Cleared before close(), which gives up the reference, so that neither a callback from
        // the view nor the destructor's detachView() uses or releases it again.
        view_ = nullptr;
        if (view->client() == this) view->setClient(nullptr);
        if (view->inputSink() == eventDispatcher_) view->setInputSink(nullptr);
        view->close();  // drops the reference this director held
    }
    // This may delete the director, so nothing may touch a member after it. The destructor then
    // finds the stack empty and the scene, view and texture pointers null, and releases what is
    // left.
    release();
}

}  // namespace engine
