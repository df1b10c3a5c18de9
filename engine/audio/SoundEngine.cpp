// Plays short sound effects: one ready player per effect, restarted from the beginning on play.
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/EffectPlayer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/storage/FileUtils.h"

namespace audio {

namespace {

// Keeps one decoded player per effect id and drives those players from the main thread. A play
// opens the device on first use, decodes the file if it has no player yet, wakes a paused device
// and then starts the player. The run loop comes back through pumpNotices() or poll(), which let
// the players notice their ends and start their repeats. poll() also pauses the device after a
// quiet spell, so starting and resuming effects go through wakeDevice() first.
SoundEngine* shared = nullptr;

void shutDown() {
    delete shared;
    // Cleared so that a later pumpNotices() does nothing instead of reaching a deleted engine.
    shared = nullptr;
}

}  // namespace

SoundEngine* SoundEngine::instance() {
    if (!shared) {
        shared = new SoundEngine();
        // Players and the device are released before the sound library unloads at exit.
        std::atexit(shutDown);
    }
    return shared;
}

void SoundEngine::pumpNotices() {
    if (shared) shared->handleNotices();
}

// Multiplies first, then folds in the byte; only ASCII letters change case. "ab" and "AB" both
// give (0x41 * 0x01000193) ^ 0x42 = 0x41006611.
uint32_t SoundEngine::effectId(const std::string& path) {
    uint32_t hash = 0;
    for (unsigned char c : path) {
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        hash = (hash * 16777619u) ^ c;
    }
    return hash;
}

SoundEngine::SoundEngine() {
    engine::Application::addPollSource(this);
}

SoundEngine::~SoundEngine() {
    engine::Application::removePollSource(this);
    // The players' clips go before the device they live on.
    effects_.clear();
}

EffectPlayer* SoundEngine::find(uint32_t id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? nullptr : it->second.get();
}

bool SoundEngine::openDevice() {
    if (deviceTried_) return hasDevice();
    // Set before the loop below, since loadEffect() would otherwise put the paths back on the
    // remembered list. It also makes a failed opening final: later calls just report that there is
    // no device.
    deviceTried_ = true;
    device_ = engine::SoundDevice::open();
    std::vector<std::string> waiting;
    waiting.swap(remembered_);
    for (const std::string& path : waiting)
        loadEffect(path);
    return hasDevice();
}

void SoundEngine::loadEffect(const std::string& path) {
    if (path.empty()) return;
    if (!deviceTried_) {
        if (std::find(remembered_.begin(), remembered_.end(), path) == remembered_.end()) {
            remembered_.push_back(path);
        }
        return;
    }
    if (!hasDevice()) return;
    uint32_t id = effectId(path);
    // Ids ignore case, so the first spelling loaded serves the others too; a second load neither
    // decodes again nor interrupts a play.
    if (effects_.count(id)) return;
    auto player = std::make_unique<EffectPlayer>();
    // A file that fails to open leaves no entry, so the next play tries again.
    const EffectPlayer::Opening opening =
        player->open(*device_, engine::FileUtils::instance()->fullPath(path), id);
    if (opening != EffectPlayer::Opening::Opened) {
        reportFailure(path, id, opening);
        return;
    }
    // Forgetting the old failure means that an effect dropped later and failing again is logged
    // again.
    failures_.erase(id);
    ++opens_;
    effects_.emplace(id, std::move(player));
}

void SoundEngine::reportFailure(const std::string& path, uint32_t id,
                                EffectPlayer::Opening opening) {
    // Every play tries a failed file again; the same failure is said once.
    auto known = failures_.find(id);
    if (known != failures_.end() && known->second == opening) return;
    failures_[id] = opening;
    const char* why = "the sound device took no buffer for it";
    switch (opening) {
        case EffectPlayer::Opening::Unreadable:
            why = "it cannot be read (missing, unreadable or empty)";
            break;
        case EffectPlayer::Opening::NotDecodable:
            why = "it holds no sound that can be decoded";
            break;
        case EffectPlayer::Opening::TooLong:
            why = "it is longer than a sound effect may be (10 s of 48 kHz stereo)";
            break;
        default:
            break;
    }
    engine::log("SoundEngine: %s stays silent: %s", path.c_str(), why);
}

uint32_t SoundEngine::startEffect(const std::string& path, bool loop, float, float, float) {
    uint32_t id = effectId(path);
    if (path.empty()) return id;
    // The device must be tried first: until then loadEffect() merely remembers the path, and
    // find() would have no player for the first play.
    openDevice();
    loadEffect(path);
    if (EffectPlayer* player = find(id)) {
        wakeDevice();
        player->play(loop ? EffectPlayer::kForever : 1);
    }
    return id;
}

void SoundEngine::haltEffect(uint32_t id) {
    if (EffectPlayer* player = find(id)) player->stop();
}

void SoundEngine::pauseEffect(uint32_t id) {
    if (EffectPlayer* player = find(id)) player->pause();
}

void SoundEngine::resumeEffect(uint32_t id) {
    if (EffectPlayer* player = find(id)) {
        wakeDevice();
        player->resume();
    }
}

void SoundEngine::haltAllEffects() {
    for (auto& entry : effects_)
        entry.second->stop();
}

void SoundEngine::pauseAllEffects() {
    for (auto& entry : effects_)
        entry.second->pause();
}

void SoundEngine::resumeAllEffects() {
    wakeDevice();
    for (auto& entry : effects_)
        entry.second->resume();
}

void SoundEngine::dropEffect(const std::string& path) {
    effects_.erase(effectId(path));
}

bool SoundEngine::isSounding(uint32_t id) const {
    EffectPlayer* player = find(id);
    return player && player->sounding();
}

uint32_t SoundEngine::finishedPlays(uint32_t id) const {
    EffectPlayer* player = find(id);
    return player ? player->finishedPlays() : 0;
}

bool SoundEngine::anySounding() const {
    for (const auto& entry : effects_) {
        // A paused play cannot end until it is resumed.
        if (entry.second->sounding() && !entry.second->paused()) return true;
    }
    return false;
}

// Paused effects do not count as sounding, so with nothing but those left the device still moves
// on to its own pause.
double SoundEngine::pollInterval() const {
    if (anySounding()) return kNoticeInterval;
    if (device_ && device_->canPause() && !devicePaused_) return kQuietInterval;
    return 0.0;
}

void SoundEngine::poll() {
    // Handled first, so that a looping effect whose play has just ended is restarted before
    // anySounding() is asked, and is not taken for silence.
    handleNotices();
    if (anySounding()) {
        quietSince_ = -1;
        return;
    }
    if (!device_ || !device_->canPause() || devicePaused_) return;
    const int64_t now = engine::Clock::instance()->now();
    if (quietSince_ < 0) {
        // The first quiet poll only notes the time. With polls a second apart, quiet noted at 10 s
        // pauses the device at the poll near 13 s.
        quietSince_ = now;
    } else if (now - quietSince_ >=
               static_cast<int64_t>(kQuietSeconds * engine::Clock::kTicksPerSecond)) {
        device_->pause();
        devicePaused_ = true;
    }
}

void SoundEngine::wakeDevice() {
    // Reset even when the device is running, so that the quiet spell is counted afresh after this
    // sound.
    quietSince_ = -1;
    if (!devicePaused_) return;
    // devicePaused_ becomes true only in poll(), after device_ was checked, so device_ is not null
    // here.
    device_->resume();
    devicePaused_ = false;
}

void SoundEngine::handleNotices() {
    for (auto& entry : effects_)
        entry.second->checkFinished();
}

}  // namespace audio
