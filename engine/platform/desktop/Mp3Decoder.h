// Decodes a whole MP3 file in memory into 16-bit PCM samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit samples.
struct PcmSound {
    long sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    // The bytes held more sound than the decoder's budget; the sound is then empty.
    bool overBudget = false;

    bool empty() const { return samples.empty() || sampleRate <= 0 || channels <= 0; }
};

class Mp3Decoder {
public:
    // The most decoded sound one file may give: SoundDevice::kMaxSeconds (ten seconds) of
    // 48 kHz stereo, 1.9 MB.
    static constexpr size_t kMaxDecodedBytes = 10 * 48000 * 2 * sizeof(int16_t);

    // The decoded sound, or an empty one when the bytes hold no decodable MPEG audio or more
    // than `maxBytes` of it (then overBudget is set). Decoding stops at the budget, so a large
    // file costs no more memory than the budget.
    [[nodiscard]] static PcmSound decode(const std::vector<unsigned char>& bytes,
                                         size_t maxBytes = kMaxDecodedBytes);
};

}  // namespace engine
