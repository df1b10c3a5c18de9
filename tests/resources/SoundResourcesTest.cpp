// Checks that every sound effect the game plays is an MP3 that decodes to a short, unclipped sound.
#include <mpg123.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Effect {
    const char* name;
    double minSeconds, maxSeconds;
};

// A stop click, a ping on a slash and the solved jingle of about one second.
const Effect kEffects[] = {
    {"button67.mp3", 0.03, 0.25},
    {"ping.mp3", 0.15, 0.8},
    {"proriron.mp3", 0.7, 1.5},
};

void PrintTo(const Effect& e, std::ostream* os) {
    *os << e.name;
}

struct Decoded {
    long rate = 0;
    int channels = 0;
    size_t frames = 0;  // samples per channel
    double peak = 0.0;  // largest magnitude, 1.0 = full scale
    std::string error;
};

// Decodes the whole file with libmpg123 (gapless, so encoder padding is not counted).
Decoded decode(const std::string& path) {
    Decoded out;
    static const int initialised = mpg123_init();  // required once by libmpg123 before 1.27
    if (initialised != MPG123_OK) {
        out.error = mpg123_plain_strerror(initialised);
        return out;
    }
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) {
        out.error = mpg123_plain_strerror(err);
        return out;
    }
    mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // 16-bit output at whatever rate the file has, so the peak can be measured.
    mpg123_format_none(h);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    int encoding = 0;
    if (mpg123_open(h, path.c_str()) != MPG123_OK ||
        mpg123_getformat(h, &out.rate, &out.channels, &encoding) != MPG123_OK) {
        out.error = mpg123_strerror(h);
        mpg123_delete(h);
        return out;
    }
    std::vector<short> buffer(8192);
    size_t samples = 0;
    for (;;) {
        size_t done = 0;
        const int r = mpg123_read(h, buffer.data(), buffer.size() * sizeof(short), &done);
        const size_t n = done / sizeof(short);
        for (size_t i = 0; i < n; ++i)
            out.peak = std::max(out.peak, std::abs(buffer[i]) / 32768.0);
        samples += n;
        if (r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            out.error = mpg123_strerror(h);
            break;
        }
    }
    mpg123_close(h);
    mpg123_delete(h);
    if (out.channels > 0) out.frames = samples / out.channels;
    return out;
}

class EveryEffect : public testing::TestWithParam<Effect> {};

TEST_P(EveryEffect, DecodesToAShortUnclippedSoundOfItsIntendedLength) {
    const Effect& e = GetParam();
    const std::string path = std::string(TOBIRANDO_RESOURCES_DIR) + "/sound/" + e.name;
    const Decoded d = decode(path);
    ASSERT_TRUE(d.error.empty()) << path << ": " << d.error;
    ASSERT_GT(d.rate, 0);
    const double seconds = double(d.frames) / d.rate;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);
    // Audible, yet with headroom: MP3 decoding overshoots a little, and a full-scale effect
    // would clip and be far louder than the others.
    EXPECT_GT(d.peak, 0.05);
    EXPECT_LT(d.peak, 0.9);
}

std::string caseName(const testing::TestParamInfo<Effect>& info) {
    std::string s = info.param.name;
    for (char& c : s)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryEffect, testing::ValuesIn(kEffects), caseName);

}  // namespace
