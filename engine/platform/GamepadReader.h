// Gamepads read through the window system's mappings and handed on as the keys they stand for.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/platform/InputSink.h"

namespace engine {

// The buttons and axes of one gamepad in the standard layout the window system maps every known
// pad to. Axes run from -1 to 1; the sticks' y axes grow downwards.
struct GamepadState {
    enum Button {
        A,
        B,
        X,
        Y,
        LeftShoulder,
        RightShoulder,
        Back,
        Start,
        Guide,
        LeftThumb,
        RightThumb,
        DpadUp,
        DpadRight,
        DpadDown,
        DpadLeft,
        kButtonCount
    };
    enum Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, kAxisCount };

    std::array<bool, kButtonCount> buttons{};
    std::array<float, kAxisCount> axes{};
};

// Turns gamepad states into key strokes for an input sink, so every screen takes a pad as it
// takes the keyboard: the d-pad and the left stick are the arrows, A is Enter, B is Escape,
// Back is F1 (help), and X, Y, the shoulders and Start come as gamepad key codes of their own.
// A held direction repeats as a held arrow key does. Pads may come and go at any time; one
// that goes releases every key it held, so nothing stays pressed.
//
// The window system reports no gamepad buttons while the run loop waits for events, so while
// a pad is connected (needsPolling) the loop must call poll() at least every kPollSeconds.
// Everything but poll(), start() and stop() works without a window system: tests feed states.
class GamepadReader {
public:
    static constexpr int kMaxPads = 16;
    // The stick holds an arrow once pushed this far along an axis and lets go only when back
    // within kStickRelease, so a stick resting near the threshold does not chatter.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.35f;
    // A held direction repeats after this long, then this often (as a keyboard's arrows do).
    static constexpr double kRepeatDelaySeconds = 0.4;
    static constexpr double kRepeatIntervalSeconds = 0.1;
    static constexpr double kPollSeconds = 1.0 / 60.0;

    GamepadReader() = default;
    ~GamepadReader();
    GamepadReader(const GamepadReader&) = delete;
    GamepadReader& operator=(const GamepadReader&) = delete;

    // Where the strokes go; without one they are dropped. Plain reference, not retained.
    void setSink(InputSink* sink) { sink_ = sink; }

    // Takes the pads connected now and hears of pads coming and going from then on; the window
    // system must be up. stop() lets go of the window system's notices.
    void start();
    void stop();
    // Reads every connected pad now (and so lets held directions repeat).
    void poll();
    // Whether the run loop has to call poll(): a pad is connected.
    bool needsPolling() const { return connectedCount() > 0; }

    // Pad `pad` (0 to kMaxPads - 1) reads `state` at the clock's now: the seam the window
    // system's poll and tests use alike. A pad not yet known counts as connected.
    void feed(int pad, const GamepadState& state);
    // The pad went away: each key it held comes up.
    void disconnect(int pad);
    int connectedCount() const;

private:
    struct HeldKey {
        KeyCode code;
        // Clock ticks of its next repeat; 0 for keys that do not repeat.
        std::int64_t nextRepeat;
    };
    struct Pad {
        bool connected = false;
        std::vector<HeldKey> held;
        // The arrow the stick holds, kept until the stick is back within kStickRelease.
        KeyCode stick = KeyCode::None;
    };

    KeyCode stickDirection(const Pad& pad, const GamepadState& state) const;
    void send(KeyCode code, bool pressed, bool repeat);

    std::array<Pad, kMaxPads> pads_{};
    InputSink* sink_ = nullptr;
    bool started_ = false;
};

}  // namespace engine
