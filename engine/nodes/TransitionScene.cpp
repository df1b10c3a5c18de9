// A scene that shows the change from the running scene to the next one, then hands over.
#include "engine/nodes/TransitionScene.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

namespace engine {

namespace {

void putToRest(Node* scene, bool visible) {
    scene->setVisible(visible);
    scene->setPosition(Vec2(0, 0));
    scene->setScale(1.0f);
    scene->setRotation(0);
    scene->setExtraTransform(nullptr);
}

}  // namespace

bool TransitionScene::initialise(float duration, Scene* scene) {
    if (!Scene::initialise() || scene == nullptr) return false;
    duration_ = duration;
    incoming_ = scene;
    incoming_->retain();
    outgoing_ = Director::instance()->runningScene();
    if (outgoing_ == nullptr) outgoing_ = Scene::create();
    outgoing_->retain();
    incomingOnTop_ = true;
    return true;
}

TransitionScene::~TransitionScene() {
    // A transition torn down before its end must not leave a callback pointing at it.
    if (incoming_ != nullptr) incoming_->cancelActionByTag(kFlipTag);
    if (outgoing_ != nullptr) outgoing_->cancelActionByTag(kFlipTag);
    if (incoming_ != nullptr) incoming_->release();
    if (outgoing_ != nullptr) outgoing_->release();
}

void TransitionScene::enter() {
    Scene::enter();
    // Nothing may react to input while both screens are on the move.
    Director::instance()->eventDispatcher()->setEnabled(false);
    outgoing_->exitTransitionStarted();
    incoming_->enter();
}

void TransitionScene::exit() {
    Scene::exit();
    Director::instance()->eventDispatcher()->setEnabled(true);
    outgoing_->exit();
    incoming_->enterTransitionFinished();
}

void TransitionScene::cleanUp() {
    Scene::cleanUp();
    if (cleanUpOutgoingAtEnd_) outgoing_->cleanUp();
}

void TransitionScene::drawSelf(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    Scene::drawSelf(renderer, transform, flags);
    Scene* first = incomingOnTop_ ? outgoing_ : incoming_;
    Scene* second = incomingOnTop_ ? incoming_ : outgoing_;
    first->traverse(renderer, transform, flags);
    second->traverse(renderer, transform, flags);
}

void TransitionScene::finish() {
    putToRest(incoming_, true);
    putToRest(outgoing_, false);
    // The first tick of a timer only starts its clock: the hand-over happens next frame.
    scheduleTimer(timerCallback(&TransitionScene::handOver), 0);
}

void TransitionScene::handOver(float delta) {
    (void)delta;
    unscheduleTimer(timerCallback(&TransitionScene::handOver));
    Director* director = Director::instance();
    cleanUpOutgoingAtEnd_ = director->cleanUpOutgoing();
    director->switchScene(incoming_);
    // Shown normally should it come back (when the incoming scene is popped).
    outgoing_->setVisible(true);
}

}  // namespace engine
