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

    virtual ~SoundDevice() = default;

    // A clip of a whole sound file (MP3) ready to play; nullptr when the bytes hold no sound the
    // platform can decode. A page decodes in the background: its clip plays silently until the
    // sound is ready.
    virtual std::unique_ptr<SoundClip> load(const std::vector<unsigned char>& fileBytes) = 0;
};

}  // namespace engine
