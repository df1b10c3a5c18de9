// Gamepads handed on as the keys they stand for: what both platforms' readers share.
#include "engine/platform/GamepadReader.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Clock.h"

namespace engine {

namespace {

// The key each button stands for; the d-pad and the stick are read apart.
struct ButtonKey {
    GamepadState::Button button;
    KeyCode code;
};
constexpr ButtonKey kButtonKeys[] = {
    {GamepadState::A, KeyCode::Enter},
    {GamepadState::B, KeyCode::Escape},
    {GamepadState::X, KeyCode::GamepadX},
    {GamepadState::Y, KeyCode::GamepadY},
    {GamepadState::LeftShoulder, KeyCode::GamepadLeftShoulder},
    {GamepadState::RightShoulder, KeyCode::GamepadRightShoulder},
    {GamepadState::Start, KeyCode::GamepadStart},
    {GamepadState::Back, KeyCode::F1},
    {GamepadState::DpadUp, KeyCode::UpArrow},
    {GamepadState::DpadRight, KeyCode::RightArrow},
    {GamepadState::DpadDown, KeyCode::DownArrow},
    {GamepadState::DpadLeft, KeyCode::LeftArrow},
};

bool isArrow(KeyCode code) {
    return code == KeyCode::UpArrow || code == KeyCode::DownArrow || code == KeyCode::LeftArrow ||
           code == KeyCode::RightArrow;
}

// A damaged reading counts as the stick at rest.
float axisValue(const GamepadState& state, GamepadState::Axis axis) {
    const float value = state.axes[axis];
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

// How far the stick points in the arrow's direction (negative when it points away).
float towards(KeyCode arrow, float x, float y) {
    switch (arrow) {
        case KeyCode::LeftArrow:
            return -x;
        case KeyCode::RightArrow:
            return x;
        case KeyCode::UpArrow:
            return -y;
        case KeyCode::DownArrow:
            return y;
        default:
            return 0.0f;
    }
}

std::int64_t ticksOf(double seconds) {
    return static_cast<std::int64_t>(seconds * static_cast<double>(Clock::kTicksPerSecond));
}

}  // namespace

GamepadReader::~GamepadReader() {
    stop();
}

int GamepadReader::connectedCount() const {
    return static_cast<int>(
        std::count_if(pads_.begin(), pads_.end(), [](const Pad& pad) { return pad.connected; }));
}

KeyCode GamepadReader::stickDirection(const Pad& pad, const GamepadState& state) const {
    const float x = axisValue(state, GamepadState::LeftX);
    const float y = axisValue(state, GamepadState::LeftY);
    KeyCode pushed = KeyCode::None;
    if (std::max(std::fabs(x), std::fabs(y)) >= kStickPress) {
        // The stronger axis wins; a stick exactly on the diagonal counts as horizontal.
        if (std::fabs(x) >= std::fabs(y)) {
            pushed = x > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow;
        } else {
            pushed = y > 0 ? KeyCode::DownArrow : KeyCode::UpArrow;
        }
    }
    const bool stillHeld = pad.stick != KeyCode::None && towards(pad.stick, x, y) >= kStickRelease;
    if (stillHeld && (pushed == KeyCode::None || pushed == pad.stick)) return pad.stick;
    return pushed;
}

void GamepadReader::feed(int pad, const GamepadState& state) {
    if (pad < 0 || pad >= kMaxPads) return;
    Pad& p = pads_[pad];
    p.connected = true;
    p.stick = stickDirection(p, state);

    // The keys this reading holds, each once (the d-pad and the stick may both hold an arrow).
    std::vector<KeyCode> down;
    auto hold = [&down](KeyCode code) {
        if (std::find(down.begin(), down.end(), code) == down.end()) down.push_back(code);
    };
    for (const ButtonKey& key : kButtonKeys) {
        if (state.buttons[key.button]) hold(key.code);
    }
    if (p.stick != KeyCode::None) hold(p.stick);

    // The state is brought up to date before anything is sent: a receiver may read pads again.
    struct Stroke {
        KeyCode code;
        bool pressed;
        bool repeat;
    };
    std::vector<Stroke> strokes;
    const std::int64_t now = Clock::instance()->now();
    for (auto it = p.held.begin(); it != p.held.end();) {
        if (std::find(down.begin(), down.end(), it->code) == down.end()) {
            strokes.push_back({it->code, false, false});
            it = p.held.erase(it);
        } else {
            ++it;
        }
    }
    for (HeldKey& held : p.held) {
        if (held.nextRepeat == 0 || now < held.nextRepeat) continue;
        strokes.push_back({held.code, true, true});
        held.nextRepeat += ticksOf(kRepeatIntervalSeconds);
        // After a long gap (the loop was busy) the repeats go on from now, not in a burst.
        if (held.nextRepeat <= now) held.nextRepeat = now + ticksOf(kRepeatIntervalSeconds);
    }
    for (KeyCode code : down) {
        const bool known = std::any_of(p.held.begin(), p.held.end(),
                                       [code](const HeldKey& held) { return held.code == code; });
        if (known) continue;
        p.held.push_back({code, isArrow(code) ? now + ticksOf(kRepeatDelaySeconds) : 0});
        strokes.push_back({code, true, false});
    }
    for (const Stroke& stroke : strokes)
        send(stroke.code, stroke.pressed, stroke.repeat);
}

void GamepadReader::disconnect(int pad) {
    if (pad < 0 || pad >= kMaxPads) return;
    Pad& p = pads_[pad];
    const std::vector<HeldKey> held = std::move(p.held);
    p = Pad();
    for (const HeldKey& key : held)
        send(key.code, false, false);
}

void GamepadReader::send(KeyCode code, bool pressed, bool repeat) {
    if (!sink_) return;
    KeyStroke stroke;
    stroke.code = code;
    stroke.pressed = pressed;
    stroke.repeat = repeat;
    sink_->handleKey(stroke);
}

}  // namespace engine
