// The page's half of the gamepad reader: the browser's Gamepad API, whose pads in its standard
// mapping are read on every animation frame while one is connected (page.js reads them).
#include "engine/platform/GamepadReader.h"

#include <emscripten.h>

#include <array>

#include "engine/platform/web/PageLoop.h"

extern "C" {
// Starts listening for pads coming and going.
void tobirando_gamepads_start();
// The pads connected in the standard mapping, a bit each.
int tobirando_gamepads_connected();
// Writes pad `pad`'s buttons (0 or 1, in GamepadState's order) and axes (likewise) when it is
// connected and in the standard mapping; false otherwise.
int tobirando_gamepad_read(int pad, int* buttons, float* axes);
}

namespace engine {

void GamepadReader::start() {
    if (started_) return;
    started_ = true;
    tobirando_gamepads_start();
}

void GamepadReader::stop() {
    started_ = false;
}

void GamepadReader::poll() {
    if (!started_) return;
    const int present = tobirando_gamepads_connected();
    for (int pad = 0; pad < kMaxPads; ++pad) {
        if (!(present & (1 << pad)) && !pads_[pad].connected) continue;
        std::array<int, GamepadState::kButtonCount> buttons{};
        GamepadState state;
        if (!tobirando_gamepad_read(pad, buttons.data(), state.axes.data())) {
            if (pads_[pad].connected) disconnect(pad);
            continue;
        }
        for (int b = 0; b < GamepadState::kButtonCount; ++b)
            state.buttons[b] = buttons[b] != 0;
        feed(pad, state);
    }
}

}  // namespace engine

extern "C" {

// A pad came or went: the loop reads the pads (and so wakes if it slept).
EMSCRIPTEN_KEEPALIVE void tobirando_gamepads_changed() {
    engine::wakePageLoop();
}
}
