// Calls a function once when it fires; the usual way to end a sequence with game code.
#pragma once

#include <functional>

#include "engine/nodes/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);

    void applyProgress(float progress) override {
        (void)progress;
        if (subject() != nullptr) invoke();
    }
    virtual void invoke();
    CallFunc* reversed() const override { return duplicate(); }
    CallFunc* duplicate() const override { return create(callback_); }

private:
    CallFunc() = default;

    std::function<void()> callback_;
};

}  // namespace engine
