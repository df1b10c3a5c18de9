// Effect ids, decoding, and effect playback on a silent sound device.
#include "engine/audio/SoundEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ManualClock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/platform/desktop/Mp3Decoder.h"
#include "engine/storage/FileUtils.h"
#include "tools/tempfolder/TempFolder.h"

using audio::SoundEngine;

namespace {

const std::string kBeep = TOBIRANDO_SOURCE_DIR "/tests/engine/audio/fixtures/beep.mp3";

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Pumps notices the way the run loop does, every few milliseconds, until `done` holds or a
// generous limit passes. The beep lasts 0.2 s of real time even on the silent device.
bool pumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        SoundEngine::pumpNotices();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
}

// `seconds` of silence as MPEG-1 Layer III frames at 48 kHz stereo, 32 kbit/s: a four-byte header
// and 92 zero bytes each, 1152 samples per channel. Zero side information decodes to silence.
std::vector<unsigned char> silentFrames(double seconds) {
    const size_t frames = static_cast<size_t>(seconds * 48000 / 1152 + 0.5);
    std::vector<unsigned char> bytes;
    bytes.reserve(frames * 96);
    for (size_t i = 0; i < frames; ++i) {
        const unsigned char header[] = {0xFF, 0xFB, 0x14, 0x00};
        bytes.insert(bytes.end(), std::begin(header), std::end(header));
        bytes.insert(bytes.end(), 92, 0);
    }
    return bytes;
}

std::string writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

SoundEngine* engineWithDevice() {
    SoundEngine* sound = SoundEngine::instance();
    return sound->openDevice() ? sound : nullptr;
}

TEST(SoundEffectId, FoldsCaseOverThePathAsWritten) {
    struct Case {
        const char* path;
        uint32_t id;
    };
    const Case cases[] = {{"", 0},
                          {"a", 65},
                          {"A", 65},
                          {"sound/ping.mp3", 3327853892u},
                          {"Sound/PING.mp3", 3327853892u}};
    for (const Case& c : cases)
        EXPECT_EQ(SoundEngine::effectId(c.path), c.id) << c.path;
    EXPECT_NE(SoundEngine::effectId("sound/ping.mp3"), SoundEngine::effectId("./sound/ping.mp3"));
}

TEST(Mp3Decoding, DecodesTheFixtureAndRejectsDamagedData) {
    std::vector<unsigned char> bytes = bytesOf(kBeep);
    ASSERT_FALSE(bytes.empty());
    engine::PcmSound sound = engine::Mp3Decoder::decode(bytes);
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.channels, 1);
    // 0.2 s of tone; the encoder may pad by up to a few frames.
    EXPECT_GE(sound.samples.size(), 4000u);
    EXPECT_LE(sound.samples.size(), 4410u + 3 * 1152u);

    std::vector<unsigned char> noise(4096);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<unsigned char>(i * 37 + 11);
    EXPECT_TRUE(engine::Mp3Decoder::decode(noise).empty());
    EXPECT_TRUE(engine::Mp3Decoder::decode({}).empty());
    // A file cut short still decodes what it holds, without reading past its end.
    std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    EXPECT_LT(engine::Mp3Decoder::decode(cut).samples.size(), sound.samples.size());
}

// A sound effect of the game lasts under 3 s. A file that would decode to more than ten seconds
// of 48 kHz stereo is no effect; decoding it whole once took a gigabyte for a 20 MB file.
TEST(Mp3Decoding, ASoundLongerThanTheBudgetIsRefused) {
    engine::PcmSound short_ = engine::Mp3Decoder::decode(silentFrames(5));
    EXPECT_EQ(short_.sampleRate, 48000);
    EXPECT_EQ(short_.channels, 2);
    EXPECT_NEAR(static_cast<double>(short_.samples.size()) / 2 / 48000, 5.0, 0.1);

    engine::PcmSound lengthy = engine::Mp3Decoder::decode(silentFrames(20));
    EXPECT_TRUE(lengthy.empty());
    EXPECT_TRUE(lengthy.samples.empty());
}

TEST(SoundEngineDevice, TheTestRunUsesTheSilentDevice) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    ASSERT_NE(drivers, nullptr);
    EXPECT_STREQ(drivers, "null");
    if (!SoundEngine::instance()->openDevice()) {
        GTEST_SKIP() << "OpenAL Soft opened no device here; playback tests are skipped";
    }
}

// The device costs memory and a mixer thread: a screen that never sounds must not open it. Each
// test runs in a process of its own, so the engine here is fresh.
TEST(SoundEngineDevice, OpenedAtTheFirstPlayWithTheEffectsLoadedBefore) {
    SoundEngine* sound = SoundEngine::instance();
    sound->loadEffect(kBeep);
    EXPECT_FALSE(sound->deviceTried());
    EXPECT_FALSE(sound->isLoaded(SoundEngine::effectId(kBeep)));
    EXPECT_EQ(sound->opensSoFar(), 0u);
    EXPECT_DOUBLE_EQ(sound->pollInterval(), 0.0);

    const std::string other = TOBIRANDO_SOURCE_DIR "/tests/engine/audio/fixtures/./beep.mp3";
    sound->startEffect(other);
    EXPECT_TRUE(sound->deviceTried());
    if (!sound->hasDevice()) GTEST_SKIP() << "no sound device";
    // The effect loaded before the device opened is ready without a play of its own.
    EXPECT_TRUE(sound->isLoaded(SoundEngine::effectId(kBeep)));
    EXPECT_TRUE(sound->isSounding(SoundEngine::effectId(other)));
    EXPECT_EQ(sound->opensSoFar(), 2u);
    sound->haltAllEffects();
}

TEST(SoundEngineLoading, OneOpenPerEffectWhateverTheSpelling) {
    SoundEngine* sound = engineWithDevice();
    if (!sound) GTEST_SKIP() << "no sound device";
    uint32_t before = sound->opensSoFar();
    sound->loadEffect(kBeep);
    sound->loadEffect(kBeep);
    std::string shouted = kBeep;
    for (char& c : shouted)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    sound->loadEffect(shouted);
    sound->startEffect(kBeep);
    EXPECT_EQ(sound->opensSoFar(), before + 1);
    EXPECT_TRUE(sound->isLoaded(SoundEngine::effectId(kBeep)));
    sound->haltEffect(SoundEngine::effectId(kBeep));

    // After an unload the next play opens the file again.
    sound->dropEffect(kBeep);
    EXPECT_FALSE(sound->isLoaded(SoundEngine::effectId(kBeep)));
    sound->startEffect(kBeep);
    EXPECT_EQ(sound->opensSoFar(), before + 2);
    sound->haltEffect(SoundEngine::effectId(kBeep));
}

TEST(SoundEnginePlayback, OneNoticePerFinishedPlayAndARestartReplacesThePlay) {
    SoundEngine* sound = engineWithDevice();
    if (!sound) GTEST_SKIP() << "no sound device";
    uint32_t id = sound->startEffect(kBeep, false, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(id, SoundEngine::effectId(kBeep));
    EXPECT_TRUE(sound->isSounding(id));
    uint32_t base = sound->finishedPlays(id);
    ASSERT_TRUE(pumpUntil([&] { return !sound->isSounding(id); }));
    EXPECT_EQ(sound->finishedPlays(id), base + 1);

    // Played again halfway through: the first play is cut off and only the second finishes.
    // The silent device mixes on its own thread and catches up in bursts on a loaded machine,
    // so the first play may already have ended during the pause; count from the restart.
    sound->startEffect(kBeep);
    pumpFor(0.08);
    uint32_t beforeRestart = sound->finishedPlays(id);
    EXPECT_LE(beforeRestart, base + 2);
    sound->startEffect(kBeep);
    EXPECT_TRUE(sound->isSounding(id));
    ASSERT_TRUE(pumpUntil([&] { return !sound->isSounding(id); }));
    EXPECT_EQ(sound->finishedPlays(id), beforeRestart + 1);
    pumpFor(0.3);
    EXPECT_EQ(sound->finishedPlays(id), beforeRestart + 1);
}

TEST(SoundEnginePlayback, ALoopRestartsOnEveryCompletionUntilStopped) {
    SoundEngine* sound = engineWithDevice();
    if (!sound) GTEST_SKIP() << "no sound device";
    uint32_t id = sound->startEffect(kBeep, true);
    uint32_t base = sound->finishedPlays(id);
    ASSERT_TRUE(pumpUntil([&] { return sound->finishedPlays(id) >= base + 3; }));
    EXPECT_TRUE(sound->isSounding(id));

    sound->haltEffect(id);
    EXPECT_FALSE(sound->isSounding(id));
    uint32_t stoppedAt = sound->finishedPlays(id);
    pumpFor(0.4);
    EXPECT_EQ(sound->finishedPlays(id), stoppedAt);
}

TEST(SoundEnginePlayback, APausedEffectWaitsAndThenFinishes) {
    SoundEngine* sound = engineWithDevice();
    if (!sound) GTEST_SKIP() << "no sound device";
    uint32_t id = sound->startEffect(kBeep);
    uint32_t base = sound->finishedPlays(id);
    sound->pauseAllEffects();
    pumpFor(0.4);
    EXPECT_TRUE(sound->isSounding(id));
    EXPECT_EQ(sound->finishedPlays(id), base);
    sound->resumeEffect(id);
    ASSERT_TRUE(pumpUntil([&] { return !sound->isSounding(id); }));
    EXPECT_EQ(sound->finishedPlays(id), base + 1);
}

// A still screen lets the run loop sleep; only a sounding effect asks it to look often, for the
// end of the play (and a repeat to start).
TEST(SoundEnginePlayback, TheRunLoopIsAskedToLookOftenOnlyWhileAnEffectSounds) {
    SoundEngine* sound = engineWithDevice();
    if (!sound) GTEST_SKIP() << "no sound device";
    const double often = SoundEngine::kNoticeInterval;
    EXPECT_NE(sound->pollInterval(), often);
    uint32_t id = sound->startEffect(kBeep);
    EXPECT_DOUBLE_EQ(sound->pollInterval(), often);
    sound->pauseEffect(id);
    EXPECT_NE(sound->pollInterval(), often) << "a paused play cannot end";
    sound->resumeEffect(id);
    EXPECT_DOUBLE_EQ(sound->pollInterval(), often);
    const uint32_t base = sound->finishedPlays(id);
    // Polled as the loop polls it: the end is noticed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sound->isSounding(id) && std::chrono::steady_clock::now() < end) {
        sound->poll();
        std::this_thread::sleep_for(std::chrono::duration<double>(sound->pollInterval()));
    }
    EXPECT_EQ(sound->finishedPlays(id), base + 1);
    EXPECT_NE(sound->pollInterval(), often);
}

// The mixer of an open device wakes many times a second though nothing sounds: after a quiet
// while the device is paused, and the next play resumes it and is heard to its end.
TEST(SoundEnginePlayback, AQuietDeviceIsPausedAndAPlayWakesIt) {
    SoundEngine* sound = engineWithDevice();
    if (!sound) GTEST_SKIP() << "no sound device";
    engine::ManualClock clock;
    engine::Clock::install(&clock);
    // The system clock is back however the test ends: the manual one dies with this scope.
    struct PutBack {
        ~PutBack() { engine::Clock::install(nullptr); }
    } putBack;
    const uint32_t id = sound->startEffect(kBeep);
    ASSERT_TRUE(pumpUntil([&] { return !sound->isSounding(id); }));
    sound->poll();
    EXPECT_FALSE(sound->devicePaused());
    if (sound->pollInterval() == 0.0) GTEST_SKIP() << "this OpenAL cannot pause its device";
    EXPECT_DOUBLE_EQ(sound->pollInterval(), SoundEngine::kQuietInterval);
    clock.advanceSeconds(SoundEngine::kQuietSeconds);
    sound->poll();
    EXPECT_TRUE(sound->devicePaused());
    EXPECT_EQ(sound->pollInterval(), 0.0) << "a paused device needs no looking after";

    const uint32_t base = sound->finishedPlays(id);
    sound->startEffect(kBeep);
    EXPECT_FALSE(sound->devicePaused());
    EXPECT_TRUE(pumpUntil([&] { return !sound->isSounding(id); })) << "the play never ended";
    EXPECT_EQ(sound->finishedPlays(id), base + 1);
}

TEST(SoundEngineFiles, AMissingOrBrokenFileIsSilentAndTriedAgainOnTheNextPlay) {
    SoundEngine* sound = SoundEngine::instance();
    const TempFolder folder("tobirando-sound");
    ASSERT_FALSE(folder.path().empty());
    std::string path = folder.path() + "/late.mp3";

    uint32_t id = sound->startEffect(path);
    EXPECT_EQ(id, SoundEngine::effectId(path));
    EXPECT_FALSE(sound->isLoaded(id));
    EXPECT_FALSE(sound->isSounding(id));

    std::ofstream(path, std::ios::binary) << "not a sound at all";
    EXPECT_EQ(sound->startEffect(path), id);
    EXPECT_FALSE(sound->isLoaded(id));

    std::filesystem::copy_file(kBeep, path, std::filesystem::copy_options::overwrite_existing);
    sound->startEffect(path);
    EXPECT_EQ(sound->isLoaded(id), sound->hasDevice());
    EXPECT_EQ(sound->isSounding(id), sound->hasDevice());
    sound->dropEffect(path);

    // A relative name that is found nowhere stays silent too.
    EXPECT_EQ(sound->startEffect("sound/no-such-effect.mp3"),
              SoundEngine::effectId("sound/no-such-effect.mp3"));
}

// A missing, undecodable or overlong effect is tried again on every play, but said once.
TEST(SoundEngineFiles, EachFailingFileIsReportedOnce) {
    SoundEngine* sound = engineWithDevice();
    if (!sound) GTEST_SKIP() << "no sound device";
    std::string folder = std::filesystem::temp_directory_path() / "tobirando-sound-XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    struct Case {
        const char* what;
        std::string path;
        const char* said;
    };
    const Case cases[] = {
        {"missing", folder + "/missing.mp3", "cannot be read"},
        {"not a sound", writeFile(folder + "/noise.mp3", {'n', 'o', 't', 0, 1, 2, 3}),
         "no sound that can be decoded"},
        {"too long", writeFile(folder + "/long.mp3", silentFrames(20)), "longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i)
            sound->startEffect(c.path);
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(sound->isLoaded(SoundEngine::effectId(c.path)));
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(c.path), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    std::filesystem::remove_all(folder);
}

TEST(SoundEngineWithoutDevice, AcceptsEveryCallAndStaysSilent) {
    // A fresh process, so the engine is created with no usable back end.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
        SoundEngine* sound = SoundEngine::instance();
        bool ok = !sound->hasDevice();
        sound->loadEffect(kBeep);
        uint32_t id = sound->startEffect(kBeep, true);
        ok = ok && id == SoundEngine::effectId(kBeep) && !sound->isSounding(id);
        sound->pauseEffect(id);
        sound->resumeEffect(id);
        sound->haltEffect(id);
        sound->pauseAllEffects();
        sound->resumeAllEffects();
        sound->haltAllEffects();
        SoundEngine::pumpNotices();
        sound->dropEffect(kBeep);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
