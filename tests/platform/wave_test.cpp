#include <gtest/gtest.h>

#include <climits>

#include "platform/wave_image.h"
#include "tests/platform/wave_fixture.h"

using wavefix::Wave;

TEST(Wave, LengthAndMalformedImages) {
    auto w = wavefix::Clip(1000);
    EXPECT_EQ(plat::WaveLengthMs(w.data(), w.size()), 1000);
    EXPECT_EQ(plat::WaveLengthMs(w.data(), 20), -1);  // cut inside the header
    auto bad = w;
    bad[20] = 2;  // not PCM
    EXPECT_EQ(plat::WaveLengthMs(bad.data(), bad.size()), -1);
    bad = w;
    bad[16] = 0xFF;  // a fmt chunk longer than the image
    EXPECT_EQ(plat::WaveLengthMs(bad.data(), bad.size()), -1);
}

// The length multiplies the stated rate, channels and sample size: no stated format may
// overflow it or give a negative length.
TEST(Wave, StatedFormatsAtTheEdgesOfTheirRangesGiveAFiniteLength) {
    struct Case {
        uint32_t rate;
        uint16_t channels, bits;
        uint32_t bytes;
        int ms;
    } cases[] = {
        {0x7FFFFFFF, 2, 16, 4000, 0},    // the product is above 2^31
        {1174416145, 1, 16, 100000, 0},  // as found by the fuzz target
        {4000000000u, 1, 8, 10, -1},     // a rate above INT_MAX is no rate
        {0, 1, 8, 10, -1},
        {1, 1, 8, 3000000, INT_MAX},  // 3e9 ms does not fit: the longest length
        {11025, 2, 16, 44100, 1000},
        {11025, 1, 8, 0, 0},
    };
    for (const Case& c : cases) {
        auto w = Wave(c.rate, c.channels, c.bits, c.bytes);
        EXPECT_EQ(plat::WaveLengthMs(w.data(), w.size()), c.ms) << c.rate << " Hz";
    }
}

TEST(Wave, TheSamplesStayInsideTheImage) {
    // A "data" chunk that states more than the image holds ends with the image.
    auto w = Wave(11025, 1, 8, 100, 5000);
    plat::WaveInfo info;
    ASSERT_TRUE(plat::ParseWave(w.data(), w.size(), &info));
    EXPECT_EQ(info.data, w.data() + 44);
    EXPECT_EQ(info.dataSize, 100u);
    // A format the player does not take: three channels, 12-bit samples.
    for (auto [channels, bits] : {std::pair<uint16_t, uint16_t>{3, 8}, {1, 12}, {0, 8}}) {
        auto odd = Wave(11025, channels, bits, 100);
        EXPECT_FALSE(plat::ParseWave(odd.data(), odd.size(), &info)) << channels << "/" << bits;
    }
}
