// Decodes a whole MP3 file in memory into 16-bit PCM samples.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit samples.
struct PcmSound {
    long sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    bool empty() const { return samples.empty() || sampleRate <= 0 || channels <= 0; }
};

class Mp3Decoder {
public:
    // The decoded sound, or an empty one when the bytes hold no decodable MPEG audio.
    [[nodiscard]] static PcmSound decode(const std::vector<unsigned char>& bytes);
};

}  // namespace engine
