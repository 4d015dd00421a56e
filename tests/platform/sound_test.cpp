#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "platform/sound.h"
#include "platform/ticks.h"
#include "platform/wave_image.h"

namespace {

// An 8-bit mono 11025 Hz WAVE of `ms` milliseconds with the plain 44-byte header.
std::vector<uint8_t> Wave(int ms) {
    uint32_t n = static_cast<uint32_t>(11025 * ms / 1000);
    std::vector<uint8_t> w(44 + n, 0x80);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) w[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        w[at] = static_cast<uint8_t>(v);
        w[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    std::memcpy(&w[0], "RIFF", 4);
    put32(4, 36 + n);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 11025);
    put32(28, 11025);
    put16(32, 1);
    put16(34, 8);
    std::memcpy(&w[36], "data", 4);
    put32(40, n);
    return w;
}

}  // namespace

TEST(Sound, WaveLengthAndMalformedImages) {
    auto w = Wave(1000);
    EXPECT_EQ(plat::WaveLengthMs(w.data(), w.size()), 1000);
    EXPECT_EQ(plat::WaveLengthMs(w.data(), 20), -1);  // cut inside the header
    auto bad = w;
    bad[20] = 2;  // not PCM
    EXPECT_EQ(plat::WaveLengthMs(bad.data(), bad.size()), -1);
    bad = w;
    bad[16] = 0xFF;  // a fmt chunk longer than the image
    EXPECT_EQ(plat::WaveLengthMs(bad.data(), bad.size()), -1);
}

// SDL's dummy driver under test: the clip plays asynchronously for about its length.
TEST(Sound, SdlPlaysAsynchronouslyAndStops) {
    auto w = Wave(150);
    std::string err;
    uint32_t start = plat::TickCount();
    ASSERT_TRUE(plat::PlaySound(w.data(), w.size(), &err)) << err;
    EXPECT_LT(plat::TickCount() - start, 150u);  // did not wait for the clip
    EXPECT_TRUE(plat::SoundPlaying());
    for (int i = 0; i < 300 && plat::SoundPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(plat::SoundPlaying());

    ASSERT_TRUE(plat::PlaySound(w.data(), w.size(), &err)) << err;
    plat::StopSound();
    EXPECT_FALSE(plat::SoundPlaying());

    EXPECT_FALSE(plat::PlaySound(w.data(), 30, &err));
    EXPECT_FALSE(err.empty());

    // The audio stack leaves the program's signals alone: SIGTERM still ends it.
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction sa;
        ASSERT_EQ(sigaction(sig, nullptr, &sa), 0);
        EXPECT_EQ(sa.sa_handler, SIG_DFL) << sig;
    }
}

TEST(Sound, RecordingBackendKeepsWhatWasPlayedAndCanFail) {
    plat::RecordingSound rec;
    plat::SoundBackend* old = plat::SetSoundBackend(&rec);
    plat::ManualTicks clock(0);
    rec.playMs = 100;
    auto w = Wave(100);
    EXPECT_TRUE(plat::PlaySound(w.data(), w.size()));
    EXPECT_TRUE(plat::SoundPlaying());
    clock.Advance(100);
    EXPECT_FALSE(plat::SoundPlaying());
    rec.FailNext("no device");
    std::string err;
    EXPECT_FALSE(plat::PlaySound(w.data(), w.size(), &err));
    EXPECT_EQ(err, "no device");
    ASSERT_EQ(rec.played.size(), 1u);
    EXPECT_EQ(rec.played[0], w);
    plat::SetSoundBackend(old);
}
