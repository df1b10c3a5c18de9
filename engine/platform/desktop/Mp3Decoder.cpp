// Decodes a whole MP3 file in memory into 16-bit PCM samples.
#include "engine/platform/desktop/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

constexpr size_t kChunkBytes = 16384;

struct HandleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

}  // namespace

PcmSound Mp3Decoder::decode(const std::vector<unsigned char>& bytes, size_t maxBytes) {
    PcmSound sound;
    if (bytes.empty()) return sound;
    static const bool ready = mpg123_init() == MPG123_OK;
    if (!ready) return sound;

    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &error));
    if (!handle) return sound;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Only 16-bit output, at whatever rate and channel count the file has, so the samples can go
    // to the sound device unconverted.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open_feed(handle.get()) != MPG123_OK ||
        mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK) {
        return sound;
    }

    std::vector<unsigned char> chunk(kChunkBytes);
    std::vector<unsigned char> pcm;
    for (;;) {
        size_t done = 0;
        int result = mpg123_read(handle.get(), chunk.data(), chunk.size(), &done);
        if (done > maxBytes - std::min(maxBytes, pcm.size())) {
            sound = PcmSound();
            sound.overBudget = true;
            return sound;
        }
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + static_cast<long>(done));
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(handle.get(), &rate, &channels, &encoding);
            // A stream that changes its format midway cannot go into one buffer; keep the start.
            if (sound.sampleRate != 0 && (rate != sound.sampleRate || channels != sound.channels)) {
                break;
            }
            sound.sampleRate = rate;
            sound.channels = channels;
        } else if (result != MPG123_OK) {
            break;  // MPG123_NEED_MORE: all input used; anything else: damaged data ends it
        }
    }
    size_t frameBytes =
        sizeof(int16_t) * static_cast<size_t>(sound.channels > 0 ? sound.channels : 1);
    pcm.resize(pcm.size() - pcm.size() % frameBytes);
    sound.samples.resize(pcm.size() / sizeof(int16_t));
    if (!pcm.empty())
        std::copy(pcm.begin(), pcm.end(), reinterpret_cast<unsigned char*>(sound.samples.data()));
    if (sound.channels != 1 && sound.channels != 2) sound.samples.clear();
    return sound;
}

}  // namespace engine
