// The help: one screen over any other with the rules and every key, mouse and gamepad control.
#pragma once

#include <cstdint>

#include "engine/base/Layer.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {
class LabelTTF;
}

// Opened over the running screen by F1 or "?" (the gamepad's Back) and laid over it in its
// scene, opaque. While it is open it takes every key, touch and scroll, so nothing beneath
// reacts; Escape, Backspace, Enter, Space, F1, "?" or a click close it, and the screen beneath
// is as it was. The texts are read in the language of the moment the help opens.
class HelpLayer : public engine::Layer {
public:
    // Above every overlay a screen lays in its scene (the solved overlay, the dialog).
    static constexpr int kSceneOrder = 100;

    // Opens the help in the scene of `screen`, unless one is open there already (then that one
    // is the answer). Null when `screen` is in no scene.
    static HelpLayer* open(engine::Node* screen);
    // The help open in the scene, or null.
    static HelpLayer* openIn(engine::Node* scene);

    bool initialise() override;
    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;

    void keyPressed(engine::KeyCode key, engine::Event* event) override;
    void keyReleased(engine::KeyCode key, engine::Event* event) override;
    void characterTyped(char32_t character, engine::Event* event) override;
    void scrolled(const engine::Vec2& offset, engine::Event* event) override;

    // Takes the help away; the screen beneath takes input again.
    void close();
    // Opens the lesson of the rules over the screen beneath (its button, or L) and closes.
    void openLesson();
    engine::LabelTTF* lessonLabel() const { return lessonLabel_; }

protected:
    HelpLayer() = default;

private:
    engine::CustomCommand command_;
    engine::LabelTTF* lessonLabel_ = nullptr;
};
