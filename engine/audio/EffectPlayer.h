// One sound effect, decoded once and kept ready on the sound device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/SoundDevice.h"

namespace audio {

// Holds the decoded sound of one file as a clip on the sound device, and counts its plays.
// Playing always starts from the beginning, so one effect never sounds twice at once. Main
// thread only.
class EffectPlayer {
public:
    // Plays still to go when looping: the count never runs out.
    static constexpr uint32_t kForever = 0xFFFFFFFFu;

    EffectPlayer() = default;
    ~EffectPlayer();
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    // What open() came to.
    enum class Opening {
        Opened,
        Unreadable,    // missing, unreadable or empty
        NotDecodable,  // holds no sound the device can decode
        TooLong,       // more than engine::SoundDevice::kMaxSeconds of sound
        Refused,       // the sound device took no buffer or voice
    };

    // Decodes the file at the full path and makes it ready to play on the device. On failure the
    // player stays closed and effectId() remains 0.
    [[nodiscard]] Opening open(engine::SoundDevice& device, const std::string& fullPath,
                               uint32_t id);

    // Plays from the start `repeats` times in a row (kForever for a loop), restarting it when it
    // is already sounding.
    void play(uint32_t repeats);
    void stop();
    void pause();
    void resume();
    void close();

    // Called on the main thread between frames: when the current play has finished, counts the
    // notice and either starts the next repeat or falls silent.
    void checkFinished();

    uint32_t effectId() const { return effectId_; }
    bool sounding() const { return sounding_; }
    bool paused() const { return paused_; }
    // Plays that ran to their end (restarted or stopped plays do not count).
    uint32_t finishedPlays() const { return finishedPlays_; }

private:
    void startFromBeginning();

    std::unique_ptr<engine::SoundClip> clip_;
    uint32_t effectId_ = 0;
    uint32_t repeatsLeft_ = 0;
    uint32_t finishedPlays_ = 0;
    bool sounding_ = false;
    bool paused_ = false;
};

}  // namespace audio
