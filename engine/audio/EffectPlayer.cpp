// One sound effect, decoded once and kept ready on the sound device.
#include "engine/audio/EffectPlayer.h"

#include <AL/al.h>

#include "engine/audio/Mp3Decoder.h"
#include "engine/storage/FileUtils.h"

namespace audio {

EffectPlayer::~EffectPlayer() {
    close();
}

EffectPlayer::Opening EffectPlayer::open(const std::string& fullPath, uint32_t id) {
    close();
    if (fullPath.empty()) return Opening::Unreadable;
    const std::vector<unsigned char> bytes = engine::FileUtils::instance()->readBytes(fullPath);
    if (bytes.empty()) return Opening::Unreadable;
    PcmSound sound = Mp3Decoder::decode(bytes);
    if (sound.overBudget) return Opening::TooLong;
    if (sound.empty()) return Opening::NotDecodable;

    alGetError();
    alGenBuffers(1, &buffer_);
    if (alGetError() != AL_NO_ERROR) {
        buffer_ = 0;
        return Opening::Refused;
    }
    alBufferData(buffer_, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 sound.samples.data(), static_cast<ALsizei>(sound.samples.size() * sizeof(int16_t)),
                 static_cast<ALsizei>(sound.sampleRate));
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        source_ = 0;
        close();
        return Opening::Refused;
    }
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    // Effects are not placed in space: they sound as they were recorded.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    if (alGetError() != AL_NO_ERROR) {
        close();
        return Opening::Refused;
    }
    effectId_ = id;
    sounding_ = false;
    paused_ = false;
    return Opening::Opened;
}

void EffectPlayer::startFromBeginning() {
    alSourceStop(source_);
    alSourceRewind(source_);
    alSourcePlay(source_);
}

void EffectPlayer::play(uint32_t repeats) {
    if (!source_) return;
    alGetError();
    startFromBeginning();
    if (alGetError() != AL_NO_ERROR) {
        sounding_ = false;
        return;
    }
    sounding_ = true;
    paused_ = false;
    repeatsLeft_ = repeats;
}

void EffectPlayer::stop() {
    if (source_) alSourceStop(source_);
    sounding_ = false;
    paused_ = false;
}

void EffectPlayer::pause() {
    if (!source_ || !sounding_ || paused_) return;
    alSourcePause(source_);
    paused_ = true;
}

void EffectPlayer::resume() {
    if (!source_ || !paused_) return;
    alSourcePlay(source_);
    paused_ = false;
}

void EffectPlayer::close() {
    if (source_) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
        source_ = 0;
    }
    if (buffer_) {
        alDeleteBuffers(1, &buffer_);
        buffer_ = 0;
    }
    effectId_ = 0;
    sounding_ = false;
    paused_ = false;
}

void EffectPlayer::checkFinished() {
    if (!source_ || !sounding_ || paused_) return;
    ALint state = AL_PLAYING;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return;

    ++finishedPlays_;
    if (repeatsLeft_ != 0 && repeatsLeft_ != kForever) --repeatsLeft_;
    if (repeatsLeft_ != 0) {
        startFromBeginning();
    } else {
        sounding_ = false;
    }
}

}  // namespace audio
