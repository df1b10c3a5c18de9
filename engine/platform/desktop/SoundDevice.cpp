// The desktop's sound device: OpenAL Soft plays what mpg123 decoded.
#include "engine/platform/SoundDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/platform/Log.h"
#include "engine/platform/desktop/Mp3Decoder.h"

namespace engine {

namespace {

// The decoded sound in a device buffer and one source that plays it.
class OpenAlClip final : public SoundClip {
public:
    // The source goes first, because OpenAL refuses to delete a buffer that a source still holds.
    // A zero name means it was never made, so a clip whose open() failed halfway is cleaned up
    // here too. These calls need the device's context to be current, so clips must be destroyed
    // before the device.
    ~OpenAlClip() override {
        if (source_) {
            alSourceStop(source_);
            alDeleteSources(1, &source_);
        }
        if (buffer_) alDeleteBuffers(1, &buffer_);
    }

    bool open(const PcmSound& sound) {
        // OpenAL keeps an error until it is read; reading it here stops an older failure from
        // being blamed on this clip.
        alGetError();
        alGenBuffers(1, &buffer_);
        if (alGetError() != AL_NO_ERROR) {
            buffer_ = 0;
            return false;
        }
        // The size is in bytes: 88200 samples make 176400 bytes, which in stereo at 44100 Hz is
        // one second. OpenAL copies the samples, so the caller may free them afterwards.
        alBufferData(buffer_, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(int16_t)),
                     static_cast<ALsizei>(sound.sampleRate));
        alGenSources(1, &source_);
        if (alGetError() != AL_NO_ERROR) {
            source_ = 0;
            return false;
        }
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
        // Effects are not placed in space: they sound as they were recorded.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        return alGetError() == AL_NO_ERROR;
    }

    // The rewind makes a paused clip begin again at its first sample; alSourcePlay alone would
    // carry on from where it was paused.
    bool playFromStart() override {
        alGetError();
        alSourceStop(source_);
        alSourceRewind(source_);
        alSourcePlay(source_);
        return alGetError() == AL_NO_ERROR;
    }

    void stop() override { alSourceStop(source_); }
    void pause() override { alSourcePause(source_); }
    // Continues only a paused clip; one that has ended or was stopped starts again from the
    // beginning.
    void resume() override { alSourcePlay(source_); }

    bool hasEnded() const override {
        // If the query fails, this value stays and the clip counts as not ended. A paused or never
        // played clip has not ended either, while one stopped during play has.
        ALint state = AL_PLAYING;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    }

private:
    unsigned int buffer_ = 0;
    unsigned int source_ = 0;
};

class OpenAlDevice final : public SoundDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
            auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
                alcGetProcAddress(device, "alcDevicePauseSOFT"));
            auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(
                alcGetProcAddress(device, "alcDeviceResumeSOFT"));
            // Both or neither: a device that could be paused but not resumed would stay silent.
            if (pause && resume) {
                pause_ = pause;
                resume_ = resume;
            }
        }
    }

    // The order matters: a context must not be current when it is destroyed, and a device does not
    // close while it still has contexts.
    ~OpenAlDevice() override {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::unique_ptr<SoundClip> load(const std::vector<unsigned char>& fileBytes,
                                    Refusal& refusal) override {
        refusal = Refusal::None;
        const PcmSound sound = Mp3Decoder::decode(fileBytes);
        // Tested before emptiness, so a sound over the budget is reported as too long even if it
        // holds no samples.
        if (sound.overBudget) {
            refusal = Refusal::TooLong;
            return nullptr;
        }
        if (sound.empty()) {
            refusal = Refusal::NotDecodable;
            return nullptr;
        }
        auto clip = std::make_unique<OpenAlClip>();
        if (!clip->open(sound)) {
            refusal = Refusal::NoRoom;
            return nullptr;
        }
        return clip;
    }

    bool canPause() const override { return pause_ != nullptr; }
    void pause() override {
        if (pause_) pause_(device_);
    }
    void resume() override {
        if (resume_) resume_(device_);
    }

private:
    ALCdevice* device_;    // owned
    ALCcontext* context_;  // owned
    // ALC_SOFT_pause_device's entry points; null when the library has none (then the device
    // runs as long as it is open).
    LPALCDEVICEPAUSESOFT pause_ = nullptr;
    LPALCDEVICERESUMESOFT resume_ = nullptr;
};

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log("SoundEngine: no sound device; effects stay silent");
        return nullptr;
    }
    // Effects play dry: without auxiliary sends every voice of the mixer is smaller (about
    // 0.75 MB less for the whole context).
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        log("SoundEngine: the sound device gave no context; effects stay silent");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlDevice>(device, context);
}

}  // namespace engine
