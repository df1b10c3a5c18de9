// The confirmation dialog over the settings screen: a grey square asking before a reset.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Layer.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {
class MenuFocus;
class MenuItem;
}  // namespace engine

// A sibling of the settings screen in its scene, drawn over it. It does not block touches: the
// settings screen's controls still respond around it, and the settings screen removes it. It
// does hold the keyboard: the arrows and Tab choose between "No" (chosen first) and "Yes",
// Escape and Backspace answer "No", and no other key but help reaches the screen beneath.
class ConfirmLayer : public engine::Layer {
public:
    // What the two buttons report.
    static constexpr int kReset = 1;
    static constexpr int kKeep = 2;

    static ConfirmLayer* create();

    bool initialise() override;
    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;
    void keyPressed(engine::KeyCode key, engine::Event* event) override;
    void keyReleased(engine::KeyCode key, engine::Event* event) override;

    // "No" reports kKeep, "Yes" kReset; either does nothing while no callback is set.
    void onNo(engine::MenuItem* sender);
    void onYes(engine::MenuItem* sender);

    // Called with the button's result; the receiver may remove the dialog from inside it.
    std::function<void(int result)> onResult;

    // The pack and mode whose record "Yes" clears, as the question names them: "Basic Pack,
    // Challenge Mode" in the language shown.
    static std::string whatIsCleared();
    // The whole question, naming them.
    static std::string questionText();

    // The keyboard's focus over "No" and "Yes"; plain reference to a child.
    engine::MenuFocus* focus() const { return focus_; }

protected:
    ConfirmLayer() = default;

private:
    void report(int result);

    engine::CustomCommand command_;
    // The grey box, corner to corner, in the layer's space.
    engine::Vec2 boxFrom_;
    engine::Vec2 boxTo_;
    engine::MenuFocus* focus_ = nullptr;
};
