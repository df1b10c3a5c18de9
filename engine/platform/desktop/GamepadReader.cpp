// The desktop half of the gamepad reader: GLFW's gamepad mappings, polled, and its notices of
// pads coming and going.
#include "engine/platform/GamepadReader.h"

#include <GLFW/glfw3.h>

namespace engine {

namespace {

static_assert(GamepadState::kButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1 &&
                  GamepadState::DpadLeft == GLFW_GAMEPAD_BUTTON_DPAD_LEFT &&
                  GamepadState::Start == GLFW_GAMEPAD_BUTTON_START,
              "the gamepad buttons are numbered as the window system numbers them");
static_assert(GamepadState::kAxisCount == GLFW_GAMEPAD_AXIS_LAST + 1 &&
                  GamepadState::LeftY == GLFW_GAMEPAD_AXIS_LEFT_Y,
              "the gamepad axes are numbered as the window system numbers them");

// The reader that hears of pads coming and going; the window system's notice is process-wide.
GamepadReader* listeningReader = nullptr;

void onJoystick(int jid, int event) {
    if (!listeningReader) return;
    if (event == GLFW_DISCONNECTED) {
        listeningReader->disconnect(jid);
    } else if (event == GLFW_CONNECTED && glfwJoystickIsGamepad(jid)) {
        // A pad at rest: it holds nothing until its first reading says otherwise.
        listeningReader->feed(jid, GamepadState());
    }
}

}  // namespace

void GamepadReader::start() {
    if (started_) return;
    started_ = true;
    listeningReader = this;
    glfwSetJoystickCallback(onJoystick);
    for (int jid = 0; jid < kMaxPads; ++jid) {
        if (glfwJoystickIsGamepad(jid)) feed(jid, GamepadState());
    }
}

void GamepadReader::stop() {
    if (!started_) return;
    started_ = false;
    if (listeningReader == this) {
        listeningReader = nullptr;
        glfwSetJoystickCallback(nullptr);
    }
}

void GamepadReader::poll() {
    if (!started_) return;
    for (int jid = 0; jid < kMaxPads; ++jid) {
        if (!pads_[jid].connected) continue;
        GLFWgamepadstate raw;
        if (!glfwGetGamepadState(jid, &raw)) {
            disconnect(jid);
            continue;
        }
        GamepadState state;
        for (int b = 0; b < GamepadState::kButtonCount; ++b)
            state.buttons[b] = raw.buttons[b] == GLFW_PRESS;
        for (int a = 0; a < GamepadState::kAxisCount; ++a)
            state.axes[a] = raw.axes[a];
        feed(jid, state);
    }
}

}  // namespace engine
