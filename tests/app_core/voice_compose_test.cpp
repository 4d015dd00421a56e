// Composing sentences: the WAVE header's sizes, clips whose stated size lies, the silences, the
// words of squares, and the notation walk on texts the record can hold.
#include "app/core/voice_compose.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/core/notation.h"
#include "platform/text_sjis.h"
#include "platform/wave_image.h"

namespace voice {
// For the failure messages (found by argument lookup).
void PrintTo(const Word& w, std::ostream* os) {
    *os << (w.kind == Word::kClip ? "clip " : "silence ") << w.value;
}
}  // namespace voice

using voice::Clip;
using voice::Silence;
using voice::Word;

namespace {

uint32_t Get32(const std::vector<uint8_t>& v, size_t at) {
    return v[at] | v[at + 1] << 8 | v[at + 2] << 16 | uint32_t(v[at + 3]) << 24;
}

// A clip image of `samples` bytes of `value` behind a header that states `statedSize`.
std::vector<uint8_t> ClipImage(size_t samples, uint8_t value, uint32_t statedSize) {
    std::vector<uint8_t> c = voice::NewSentenceImage();
    c.insert(c.end(), samples, value);
    for (int i = 0; i < 4; ++i) c[40 + i] = static_cast<uint8_t>(statedSize >> (8 * i));
    return c;
}

TEST(VoiceCompose, SentenceHeaderKeepsBothSizesInStepWithTheSamples) {
    std::vector<uint8_t> s = voice::NewSentenceImage();
    ASSERT_EQ(s.size(), 44u);
    EXPECT_EQ(std::string(s.begin(), s.begin() + 4), "RIFF");
    EXPECT_EQ(Get32(s, 4), 36u);
    EXPECT_EQ(std::string(s.begin() + 8, s.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(std::string(s.begin() + 36, s.begin() + 40), "data");
    EXPECT_EQ(Get32(s, 40), 0u);

    std::vector<uint8_t> clip = ClipImage(1100, 7, 1100);
    voice::AppendClipSamples(s, clip.data(), clip.size());
    voice::AppendSilenceSamples(s, 25);
    voice::AppendClipSamples(s, clip.data(), clip.size());
    voice::AppendSilenceSamples(s, 0);
    const size_t data = 1100 + 2750 + 1100 + 35;
    ASSERT_EQ(s.size(), 44 + data);
    EXPECT_EQ(Get32(s, 40), data);
    EXPECT_EQ(Get32(s, 4), 36 + data);
    EXPECT_EQ(s[44 + 1100], 128);       // the silence after the first clip
    EXPECT_EQ(s[44 + 1100 + 2750], 7);  // the second clip
    EXPECT_EQ(s.back(), 128);
    // A sound device takes it as 8-bit mono 11025 Hz of that length.
    EXPECT_EQ(plat::WaveLengthMs(s.data(), s.size()), int(data * 1000 / 11025));
}

TEST(VoiceCompose, AClipGivesNoMoreSamplesThanItHolds) {
    struct Case {
        size_t holds;
        uint32_t states;
        size_t appended;
    } cases[] = {
        {500, 500, 500},          // as stated
        {500, 200, 200},          // trailing bytes that are no samples stay out
        {500, 0xFFFFFFF0u, 500},  // a size beyond the clip is cut to what it has
        {0, 1000, 0},             // a header alone
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> s = voice::NewSentenceImage();
        std::vector<uint8_t> clip = ClipImage(c.holds, 9, c.states);
        // An exact-size copy, so that a read past the clip shows.
        auto exact = std::make_unique<uint8_t[]>(clip.size());
        std::memcpy(exact.get(), clip.data(), clip.size());
        voice::AppendClipSamples(s, exact.get(), clip.size());
        EXPECT_EQ(s.size(), 44 + c.appended) << c.holds << " held, " << c.states << " stated";
        EXPECT_EQ(Get32(s, 40), c.appended);
    }
    // Shorter than a header: nothing at all.
    std::vector<uint8_t> s = voice::NewSentenceImage();
    std::vector<uint8_t> stub = ClipImage(0, 0, 10);
    voice::AppendClipSamples(s, stub.data(), 43);
    EXPECT_EQ(s.size(), 44u);
}

TEST(VoiceCompose, SilenceLengths) {
    struct Case {
        int units;
        size_t bytes;
    } cases[] = {{0, 35}, {-4, 35}, {1, 110}, {25, 2750}, {100, 11000}, {150, 11000}};
    for (const Case& c : cases) EXPECT_EQ(voice::SilenceBytes(c.units), c.bytes) << c.units;
}

TEST(VoiceCompose, SquaresAreSpokenFileThenRank) {
    struct Case {
        int square;
        std::vector<Word> words;
    } cases[] = {
        {21, {Clip(8), Silence(1), Clip(9)}},    // 9一
        {109, {Clip(0), Silence(1), Clip(17)}},  // 1九
        {76, {Clip(3), Silence(1), Clip(14)}},   // 4六
        {30, {}},
        {20, {}},
        {110, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        std::vector<Word> out;
        voice::SquareWords(c.square, out);
        EXPECT_EQ(out, c.words) << c.square;
    }
}

// The words after the destination of notations the game writes, and of damaged ones.
TEST(VoiceCompose, NotationWalk) {
    struct Case {
        const char* utf8;
        std::vector<Word> words;
    } cases[] = {
        {"▲３三成桂", {Silence(5), Silence(1), Clip(56), Silence(1)}},
        {"▲同　成香左", {Silence(5), Silence(1), Clip(55), Silence(1), Clip(30), Silence(1)}},
        // The promoted mark goes with the one piece name that follows.
        {"▲４三成銀引", {Silence(5), Silence(1), Clip(57), Silence(1), Clip(32), Silence(1)}},
        {"△５二金寄", {Silence(5), Clip(51), Silence(1), Clip(34), Silence(1)}},
        {"▲１一龍行", {Silence(5), Clip(59), Silence(1), Clip(35), Silence(1)}},
        {"▲９九馬上", {Silence(5), Clip(58), Silence(1), Clip(33), Silence(1)}},
        {"▲８八と", {Silence(5), Clip(54), Silence(1)}},
        {"▲８八玉", {Silence(5), Clip(50), Silence(1)}},
        {"▲２二飛成", {Silence(5), Clip(53), Silence(1), Clip(27)}},
        {"▲２二角不成", {Silence(5), Clip(52), Silence(1), Clip(28)}},
        {"▲２二桂打", {Silence(5), Clip(60), Silence(1), Clip(45)}},
        {"▲２二香", {Silence(5), Clip(48), Silence(1)}},
        // A character the voice has no word for still takes its pause.
        {"▲２二★歩", {Silence(5), Silence(1), Clip(47), Silence(1)}},
        {"▲２二", {Silence(5)}},
    };
    for (const Case& c : cases) {
        const std::string sjis = plat::Sjis(c.utf8);
        ASSERT_LT(sjis.size(), size_t(kNotationFieldBytes)) << c.utf8;
        char field[kNotationFieldBytes] = {};
        std::memcpy(field, sjis.data(), sjis.size());
        std::vector<Word> out;
        voice::MoveSuffixWords(field, sizeof field, out);
        EXPECT_EQ(out, c.words) << c.utf8;
    }
}

TEST(VoiceCompose, NotationWalkStaysInsideAFieldWithoutNul) {
    // A damaged entry: 15 bytes of pawns and no NUL, in memory of exactly that size.
    const std::string pawn = plat::Sjis("歩");
    auto field = std::make_unique<char[]>(kNotationFieldBytes);
    for (int i = 0; i < kNotationFieldBytes; ++i) field[i] = pawn[i % 2];
    std::vector<Word> out;
    voice::MoveSuffixWords(field.get(), kNotationFieldBytes, out);
    // Bytes 6, 8, 10 and 12 are whole characters; byte 14 is half of one.
    std::vector<Word> expected{Silence(5)};
    for (int i = 0; i < 4; ++i) {
        expected.push_back(Clip(47));
        expected.push_back(Silence(1));
    }
    EXPECT_EQ(out, expected);
}

}  // namespace
