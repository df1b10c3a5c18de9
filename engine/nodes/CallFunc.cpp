// Calls a function once when it fires; the usual way to end a sequence with game code.
#include "engine/nodes/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new CallFunc();
    action->callback_ = std::move(callback);
    action->autorelease();
    return action;
}

void CallFunc::invoke() {
    if (!callback_) return;
    // The callback may cancel this very action (and so release it) through the action manager;
    // the manager keeps the running action alive, and the copy keeps the callable alive.
    std::function<void()> callback = callback_;
    callback();
}

}  // namespace engine
