// The sound device that effects play on, and the platform's decoder for their files.
#pragma once

#include <memory>
#include <vector>

namespace engine {

// One decoded sound kept ready on the device, played from its start. Main thread only.
class SoundClip {
public:
    virtual ~SoundClip() = default;
    // Plays from the start, cutting short a play under way; false when the device refused.
    virtual bool playFromStart() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // No play is under way (it ran to its end, or was stopped); a paused play is under way.
    virtual bool hasEnded() const = 0;
};

// OpenAL Soft with mpg123's MP3 decoder on the desktop; Web Audio in a page, where the browser
// decodes the files. A page's browser lets sound start only after the player's first tap or
// key; until then every play is silent (and ends at once), without an error.
class SoundDevice {
public:
    // The system's default device; nullptr (after one log line) when there is none.
    static std::unique_ptr<SoundDevice> open();

    // The most decoded sound one file may give: ten seconds of 48 kHz stereo. A sound effect of
    // the game lasts under three seconds; a file that decodes to more is not one, and a few
    // megabytes of silent frames would otherwise take gigabytes.
    static constexpr double kMaxSeconds = 10.0;

    // Why a file gave no clip.
    enum class Refusal {
        None,
        NotDecodable,  // holds no sound the platform can decode
        TooLong,       // more than kMaxSeconds of sound
        NoRoom,        // the device took no buffer or voice for it
    };

    virtual ~SoundDevice() = default;

    // A clip of a whole sound file (MP3) ready to play; nullptr, with the reason in `refusal`,
    // when there is none. A page decodes in the background: its clip plays silently until the
    // sound is ready, and a file the browser then cannot decode or finds too long stays silent
    // (said once on the browser's console).
    virtual std::unique_ptr<SoundClip> load(const std::vector<unsigned char>& fileBytes,
                                            Refusal& refusal) = 0;

    // Whether the device's mixer can be paused while nothing sounds. OpenAL Soft's mixer thread
    // wakes the process many times a second for as long as it runs, sound or none; a page's
    // browser mixes in a process of its own, and here it cannot.
    virtual bool canPause() const = 0;
    // Pauses the mixer (clips keep their state), and lets it run again before anything sounds.
    virtual void pause() = 0;
    virtual void resume() = 0;
};

}  // namespace engine
