// Plays short sound effects: one ready player per effect, restarted from the beginning on play.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/EffectPlayer.h"
#include "engine/platform/PollSource.h"
#include "engine/platform/SoundDevice.h"

namespace audio {

// The process-wide effect player. Every call is accepted even without a sound device (or with a
// file that is missing, cannot be decoded or is too long for an effect); then nothing sounds, and
// a failed file is tried again on its next play. A failing file is logged once, not on each play.
// Finished plays are noticed on the main thread only, when the run loop calls pumpNotices() or
// polls the engine; no sound thread ever calls into the game. While an effect sounds, the engine
// asks the run loop to poll it (a still screen would otherwise not wake to notice the end, nor to
// start a repeat). The device's mixer wakes its thread many times a second for as long as it
// runs, sound or none, so it is paused once nothing has sounded for kQuietSeconds, and a play
// resumes it. The device itself (OpenAL's context is some 8 MB, and its mixer thread) is opened
// at the first play, not when the engine is made: a screen that never sounds never opens it.
// Effects loaded before then are remembered and made ready as the device opens. Main thread only.
class SoundEngine : public engine::PollSource {
public:
    // The singleton; no device is opened yet.
    static SoundEngine* instance();

    // Handles finished plays (restarting repeats) if the engine exists; the run loop calls this
    // once per pass, next to pumping window events. Cheap when no sound was ever played.
    static void pumpNotices();

    // The effect id of a path as written: an FNV-style hash over its bytes folded to upper case,
    // so differently cased spellings of one file share an id.
    static uint32_t effectId(const std::string& path);

    ~SoundEngine() override;
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Decodes the effect and keeps it ready once the device is open; until then the path is
    // remembered. Does nothing when it is already loaded.
    void loadEffect(const std::string& path);

    // Plays the effect from its start, once or looping until stopped. Pitch, pan and gain are
    // accepted and ignored. Returns the effect id even when nothing sounds.
    uint32_t startEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                         float pan = 0.0f, float gain = 1.0f);

    void haltEffect(uint32_t id);
    void pauseEffect(uint32_t id);
    void resumeEffect(uint32_t id);
    void haltAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    // Closes the effect's player and forgets it.
    void dropEffect(const std::string& path);

    // Opens the default sound device unless that was tried already (a play does it); true when
    // there is one.
    bool openDevice();

    // What the engine is doing, for tests and diagnostics.
    bool hasDevice() const { return device_ != nullptr; }
    bool deviceTried() const { return deviceTried_; }
    bool isLoaded(uint32_t id) const { return effects_.count(id) != 0; }
    bool isSounding(uint32_t id) const;
    uint32_t finishedPlays(uint32_t id) const;
    // How many files were opened in this run; a preloaded effect is never opened again.
    uint32_t opensSoFar() const { return opens_; }

    // Finished plays are handled here; pumpNotices() forwards to it.
    void handleNotices();

    // Every kNoticeInterval seconds while any effect sounds (and is not paused); every
    // kQuietInterval seconds while the device runs without a sound, until it is paused; never
    // otherwise.
    double pollInterval() const override;
    // Notices finished plays, and pauses the device once it has been quiet for kQuietSeconds.
    void poll() override;
    // Short enough that a repeated effect starts again without an audible gap.
    static constexpr double kNoticeInterval = 0.02;
    static constexpr double kQuietInterval = 1.0;
    static constexpr double kQuietSeconds = 3.0;
    // Whether the device's mixer is paused (nothing has sounded for a while).
    bool devicePaused() const { return devicePaused_; }

private:
    SoundEngine();
    EffectPlayer* find(uint32_t id) const;
    // Some effect sounds and is not paused.
    bool anySounding() const;
    // Resumes a paused device before anything is to sound.
    void wakeDevice();
    // Logs why the file of `path` stays silent, unless that was said already.
    void reportFailure(const std::string& path, uint32_t id, EffectPlayer::Opening opening);

    std::unique_ptr<engine::SoundDevice> device_;  // null until opened, or when there is none
    bool deviceTried_ = false;
    // Effects loaded before the device was open, made ready when it opens.
    std::vector<std::string> remembered_;
    std::map<uint32_t, std::unique_ptr<EffectPlayer>> effects_;
    // The last failure logged for each effect id that failed to open.
    std::map<uint32_t, EffectPlayer::Opening> failures_;
    uint32_t opens_ = 0;
    bool devicePaused_ = false;
    // When the device was first seen quiet, on the engine's clock; -1 while something sounds.
    int64_t quietSince_ = -1;
};

}  // namespace audio
