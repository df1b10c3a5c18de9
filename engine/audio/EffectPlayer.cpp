// One sound effect, decoded once and kept ready on the sound device.
#include "engine/audio/EffectPlayer.h"

#include "engine/storage/FileUtils.h"

namespace audio {

EffectPlayer::~EffectPlayer() {
    close();
}

bool EffectPlayer::open(engine::SoundDevice& device, const std::string& fullPath, uint32_t id) {
    close();
    if (fullPath.empty()) return false;
    clip_ = device.load(engine::FileUtils::instance()->readBytes(fullPath));
    if (!clip_) return false;
    effectId_ = id;
    sounding_ = false;
    paused_ = false;
    return true;
}

void EffectPlayer::startFromBeginning() {
    if (!clip_->playFromStart()) sounding_ = false;
}

void EffectPlayer::play(uint32_t repeats) {
    if (!clip_) return;
    if (!clip_->playFromStart()) {
        sounding_ = false;
        return;
    }
    sounding_ = true;
    paused_ = false;
    repeatsLeft_ = repeats;
}

void EffectPlayer::stop() {
    if (clip_) clip_->stop();
    sounding_ = false;
    paused_ = false;
}

void EffectPlayer::pause() {
    if (!clip_ || !sounding_ || paused_) return;
    clip_->pause();
    paused_ = true;
}

void EffectPlayer::resume() {
    if (!clip_ || !paused_) return;
    clip_->resume();
    paused_ = false;
}

void EffectPlayer::close() {
    clip_.reset();
    effectId_ = 0;
    sounding_ = false;
    paused_ = false;
}

void EffectPlayer::checkFinished() {
    if (!clip_ || !sounding_ || paused_) return;
    if (!clip_->hasEnded()) return;

    ++finishedPlays_;
    if (repeatsLeft_ != 0 && repeatsLeft_ != kForever) --repeatsLeft_;
    if (repeatsLeft_ != 0) {
        startFromBeginning();
    } else {
        sounding_ = false;
    }
}

}  // namespace audio
