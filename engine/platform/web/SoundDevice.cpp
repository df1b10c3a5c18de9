// The page's sound device: Web Audio plays what the browser decoded (engine/platform/web/audio.js).
#include "engine/platform/SoundDevice.h"

extern "C" {
// Starts listening for the player's first tap or key, which lets the page make sound.
void tobirando_audio_open();
// Hands a sound file's bytes to the browser to decode; the clip's number. A sound longer than
// maxSeconds is let go once decoded, and the clip stays silent.
int tobirando_audio_load(const unsigned char* bytes, int length, double maxSeconds);
// What a clip is to do: 0 play from the start, 1 stop, 2 pause, 3 resume. Play answers 1.
int tobirando_audio_command(int clip, int command);
// Whether no play of the clip is under way.
int tobirando_audio_ended(int clip);
// Lets the clip's sound go.
void tobirando_audio_drop(int clip);
}

namespace engine {

namespace {

class WebAudioClip final : public SoundClip {
public:
    explicit WebAudioClip(int clip) : clip_(clip) {}
    ~WebAudioClip() override { tobirando_audio_drop(clip_); }

    bool playFromStart() override { return tobirando_audio_command(clip_, 0) != 0; }
    void stop() override { tobirando_audio_command(clip_, 1); }
    void pause() override { tobirando_audio_command(clip_, 2); }
    void resume() override { tobirando_audio_command(clip_, 3); }
    bool hasEnded() const override { return tobirando_audio_ended(clip_) != 0; }

private:
    int clip_;
};

class WebAudioDevice final : public SoundDevice {
public:
    std::unique_ptr<SoundClip> load(const std::vector<unsigned char>& fileBytes,
                                    Refusal& refusal) override {
        // The browser decodes later; what it refuses then is said on its console (audio.js).
        refusal = Refusal::None;
        if (fileBytes.empty()) {
            refusal = Refusal::NotDecodable;
            return nullptr;
        }
        const int clip =
            tobirando_audio_load(fileBytes.data(), static_cast<int>(fileBytes.size()), kMaxSeconds);
        if (clip <= 0) {
            refusal = Refusal::NoRoom;
            return nullptr;
        }
        return std::make_unique<WebAudioClip>(clip);
    }

    // The browser mixes in a process of its own and wakes the page for nothing.
    bool canPause() const override { return false; }
    void pause() override {}
    void resume() override {}
};

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::open() {
    tobirando_audio_open();
    return std::make_unique<WebAudioDevice>();
}

}  // namespace engine
