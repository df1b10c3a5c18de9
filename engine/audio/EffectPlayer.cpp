// One sound effect, decoded once and kept ready on the sound device.
#include "engine/audio/EffectPlayer.h"

#include "engine/storage/FileUtils.h"

namespace audio {

// Holds one clip and the state of its plays. open() obtains the clip, play() starts it and sets
// the repeat count, and checkFinished(), which must be called regularly, counts each ended play
// and starts the next. A paused player still counts as sounding, and a player without a clip stays
// silent.
EffectPlayer::~EffectPlayer() {
    close();
}

EffectPlayer::Opening EffectPlayer::open(engine::SoundDevice& device, const std::string& fullPath,
                                         uint32_t id) {
    // Drops the previous clip first, so every failure below leaves the player closed. The count of
    // finished plays carries over.
    close();
    if (fullPath.empty()) return Opening::Unreadable;
    const std::vector<unsigned char> bytes = engine::FileUtils::instance()->readBytes(fullPath);
    if (bytes.empty()) return Opening::Unreadable;
    engine::SoundDevice::Refusal refusal = engine::SoundDevice::Refusal::None;
    clip_ = device.load(bytes, refusal);
    if (!clip_) {
        switch (refusal) {
            case engine::SoundDevice::Refusal::TooLong:
                return Opening::TooLong;
            case engine::SoundDevice::Refusal::NotDecodable:
                return Opening::NotDecodable;
            default:
                return Opening::Refused;
        }
    }
    effectId_ = id;
    sounding_ = false;
    paused_ = false;
    return Opening::Opened;
}

void EffectPlayer::startFromBeginning() {
    // A repeat that cannot start ends the sounding state, so checkFinished() stops asking about
    // it.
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
    // After play(3) the count goes 3, 2, 1, 0: two restarts, then silence. The zero test keeps
    // play(0), which sounds once, from wrapping round to kForever, and kForever itself is never
    // lowered.
    if (repeatsLeft_ != 0 && repeatsLeft_ != kForever) --repeatsLeft_;
    if (repeatsLeft_ != 0) {
        startFromBeginning();
    } else {
        sounding_ = false;
    }
}

}  // namespace audio
