// One sound effect, decoded once and kept ready on the sound device.
#pragma once

#include <cstdint>
#include <string>

namespace audio {

// Holds the decoded sound of one file in a device buffer and one source that plays it. Playing
// always starts from the beginning, so one effect never sounds twice at once. Main thread only;
// needs a current sound context to open.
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
        NotDecodable,  // holds no MPEG audio that decodes
        TooLong,       // more sound than Mp3Decoder::kMaxDecodedBytes
        Refused,       // the sound device took no buffer or source
    };

    // Decodes the file at the full path and makes it ready to play. On failure the player stays
    // closed and effectId() remains 0.
    [[nodiscard]] Opening open(const std::string& fullPath, uint32_t id);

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

    unsigned int buffer_ = 0;
    unsigned int source_ = 0;
    uint32_t effectId_ = 0;
    uint32_t repeatsLeft_ = 0;
    uint32_t finishedPlays_ = 0;
    bool sounding_ = false;
    bool paused_ = false;
};

}  // namespace audio
