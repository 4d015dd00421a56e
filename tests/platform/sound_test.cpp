#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "platform/sound.h"
#include "platform/ticks.h"
#include "tests/platform/wave_fixture.h"

using wavefix::Clip;

// SDL's dummy driver under test: the clip plays asynchronously for about its length.
TEST(Sound, SdlPlaysAsynchronouslyAndStops) {
    auto w = Clip(150);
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

    // A stated rate far below the device's would make the converted clip thousands of times its
    // size: refused with a reason. A clip without samples plays nothing and cuts off the last.
    auto slow = wavefix::Wave(1, 1, 8, 1 << 20);
    err.clear();
    EXPECT_FALSE(plat::PlaySound(slow.data(), slow.size(), &err));
    EXPECT_FALSE(err.empty());
    auto empty = wavefix::Wave(11025, 1, 8, 0);
    ASSERT_TRUE(plat::PlaySound(w.data(), w.size(), &err)) << err;
    EXPECT_TRUE(plat::PlaySound(empty.data(), empty.size(), &err)) << err;
    EXPECT_FALSE(plat::SoundPlaying());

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
    auto w = Clip(100);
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
