// Playing one voice clip and the voice option; sentences read from fake clips, the wait for a
// sound's end, the voice switched off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/core/record.h"
#include "app/view.h"
#include "app/voice.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/text_sjis.h"
#include "platform/ticks.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "tests/app/app_fixtures.h"

namespace {

// Counts the stops that come before each new clip.
struct CountingSound : plat::RecordingSound {
    int stops = 0;
    std::vector<int> stopsBeforePlay;
    void Stop() override {
        ++stops;
        plat::RecordingSound::Stop();
    }
    bool Play(const uint8_t* wave, size_t size, std::string* error) override {
        stopsBeforePlay.push_back(stops);
        return plat::RecordingSound::Play(wave, size, error);
    }
};

class Voice : public testenv::GuiTest {
protected:
    void SetUp() override {
        fixtures::UseFreshProfile();
        app = std::make_unique<CSumrekaiApp>();
        app->Sound = 1;
        plat::SetSoundBackend(&sound);
        plat::OverrideResource("WAVE", "105", fixtures::Wave(2200, 100));  // code 4
        plat::OverrideResource("WAVE", "106", fixtures::Wave(110, 90));    // code 5
    }
    void TearDown() override {
        FreeVoiceBuffer();
        plat::SetSoundBackend(nullptr);
        plat::ClearResourceOverrides();
        app.reset();
        testenv::GuiTest::TearDown();
    }
    CountingSound sound;
    std::unique_ptr<CSumrekaiApp> app;
};

TEST_F(Voice, PlaysTheClipOfTheCodeFromMemory) {
    plat::ManualTicks ticks(1000);
    PlayVoice(4);
    ASSERT_EQ(sound.played.size(), 1u);
    QByteArray clip = fixtures::Wave(2200, 100);
    std::vector<uint8_t> bytes(clip.begin(), clip.end());
    EXPECT_EQ(sound.played[0], bytes);
    ASSERT_NE(VoiceBuffer, nullptr);
    EXPECT_EQ(*VoiceBuffer, bytes);  // kept while it plays
    EXPECT_EQ(VoiceEndTick, 1000u + (2200u + 44u) / 11u);
}

TEST_F(Voice, ANewClipCutsOffThePlayingOne) {
    PlayVoice(4);
    EXPECT_TRUE(plat::SoundPlaying());
    PlayVoice(5);
    ASSERT_EQ(sound.played.size(), 2u);
    EXPECT_EQ(sound.stopsBeforePlay, (std::vector<int>{1, 2}));  // each clip stops the one before
    EXPECT_EQ(VoiceBuffer->size(), 44u + 110u);
}

TEST_F(Voice, NothingWhenTheVoiceIsOffOrTheClipMissing) {
    app->Sound = 0;
    PlayVoice(4);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(VoiceBuffer, nullptr);
    app->Sound = 1;
    PlayVoice(43);  // no such clip here
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(VoiceBuffer, nullptr);
}

TEST_F(Voice, ARefusalSaysSoOnceAndTurnsTheVoiceOff) {
    sound.FailNext("no device");
    testenv::Boxes().Answer(plat::kOk);
    PlayVoice(4);
    ASSERT_EQ(testenv::Boxes().Shown().size(), 1u);
    EXPECT_EQ(testenv::Boxes().Shown()[0].text, "音声を鳴らせません。");
    EXPECT_EQ(testenv::Boxes().Shown()[0].caption, "将棋");
    EXPECT_EQ(app->Sound, 0);
    PlayVoice(4);  // silent now, no second message
    EXPECT_EQ(testenv::Boxes().Shown().size(), 1u);
    EXPECT_TRUE(sound.played.empty());
}

}  // namespace

// Sentences composed from fake clips: clip c holds 20 + c samples of the value c + 1, so the
// played image can be read back word by word.
namespace {

uint8_t ClipValue(int code) {
    return static_cast<uint8_t>(code + 1);
}
size_t ClipSamples(int code) {
    return 20 + static_cast<size_t>(code);
}

// A word heard: a clip's code, or a silence of `ms` milliseconds (11 bytes a millisecond).
struct Heard {
    int clip;  // -1 for a silence
    int ms;
    friend bool operator==(const Heard&, const Heard&) = default;
};
Heard C(int code) {
    return {code, 0};
}
Heard Ms(int ms) {
    return {-1, ms};
}
void PrintTo(const Heard& h, std::ostream* os) {
    if (h.clip >= 0)
        *os << "clip " << h.clip;
    else
        *os << h.ms << " ms";
}

// The words of a played sentence, with its header checked.
std::vector<Heard> Hear(const std::vector<uint8_t>& image) {
    std::vector<Heard> words;
    if (image.size() < 44) {
        ADD_FAILURE() << "no header";
        return words;
    }
    const size_t data = image[40] | image[41] << 8 | image[42] << 16 | size_t(image[43]) << 24;
    EXPECT_EQ(data, image.size() - 44);
    for (size_t i = 44; i < image.size();) {
        size_t j = i;
        while (j < image.size() && image[j] == image[i]) ++j;
        const size_t n = j - i;
        if (image[i] == 128) {
            EXPECT_EQ(n == 35 ? 0 : n % 110, 0u) << "silence of " << n << " bytes";
            words.push_back(Ms(static_cast<int>(n / 11)));
        } else {
            const int code = image[i] - 1;
            EXPECT_EQ(n, ClipSamples(code)) << "clip " << code << " cut";
            words.push_back(C(code));
        }
        i = j;
    }
    return words;
}

class Sentences : public testenv::GuiTest {
protected:
    static constexpr int kLongClip = 63;

    void SetUp() override {
        fixtures::UseFreshProfile();
        app = std::make_unique<CSumrekaiApp>();
        app->Sound = 1;
        plat::SetSoundBackend(&sound);
        for (int code = 0; code < kLongClip; ++code)
            if (code != 44)
                plat::OverrideResource("WAVE", std::to_string(code + 101),
                                       fixtures::Wave(ClipSamples(code), ClipValue(code)));
        // A clip of about 404 ms, for the waits.
        plat::OverrideResource("WAVE", std::to_string(kLongClip + 101), fixtures::Wave(4400, 64));
        record = AllocRecord();
        RecordPtr = record.get();
        VoicePumpHook = [this] {
            ticks.Advance(10);
            ++pumps;
            if (pumps > 100000) {  // a wait that never ends
                ADD_FAILURE() << "the voice wait does not end";
                VoiceEndTick = ticks.Now();
            }
        };
    }
    void TearDown() override {
        VoicePumpHook = nullptr;
        RecordPtr = nullptr;
        MoveNumber = 0;
        SideToMove = kSenteToMove;
        RunningClock = nullptr;
        ViewClosing = 0;
        FreeVoiceBuffer();
        plat::SetSoundBackend(nullptr);
        plat::ClearResourceOverrides();
        app.reset();
        testenv::GuiTest::TearDown();
    }
    // Records a move to `to` with `utf8` as its notation after a move to `previousTo`, as the
    // record holds it once AppendRecordMove has turned the side.
    void Record(int to, const char* utf8, int previousTo, SideWord mover) {
        RecordPtr[1].move = Move{77, 7, static_cast<uint8_t>(previousTo), 8};
        RecordPtr[2].move = Move{99, 7, static_cast<uint8_t>(to), 8};
        const std::string sjis = plat::Sjis(utf8);
        std::memset(RecordPtr[2].notation, 0, sizeof RecordPtr[2].notation);
        std::memcpy(RecordPtr[2].notation, sjis.data(), sjis.size());
        MoveNumber = 2;
        SideToMove = static_cast<SideWord>(~mover);
    }

    plat::ManualTicks ticks{5000};
    plat::RecordingSound sound;
    std::unique_ptr<CSumrekaiApp> app;
    RecordHandleT record;
    int pumps = 0;
};

TEST_F(Sentences, MovesAreReadWordByWord) {
    struct Case {
        const char* notation;
        SideWord mover;
        int to;
        int previousTo;
        std::vector<Heard> heard;
    } cases[] = {
        // File 7, rank 6; 250 ms before the square, 10 between its numbers, 50 before the
        // words, 10 after the piece.
        {"▲７六歩",
         kSenteToMove,
         73,
         33,
         {C(25), Ms(250), C(6), Ms(10), C(14), Ms(50), C(47), Ms(10)}},
        // A recapture says 同 after the square.
        {"△同　銀",
         kGoteToMove,
         33,
         33,
         {C(26), Ms(250), C(6), Ms(10), C(10), Ms(50), C(36), Ms(50), C(49), Ms(10)}},
        // 成 before a piece name makes it the promoted name, with its pause.
        {"▲４三成銀直",
         kSenteToMove,
         46,
         73,
         {C(25), Ms(250), C(3), Ms(10), C(11), Ms(60), C(57), Ms(10), C(31), Ms(10)}},
        // 成, 不成 and 打 end the sentence, with no pause after them.
        {"▲２三歩成",
         kSenteToMove,
         48,
         73,
         {C(25), Ms(250), C(1), Ms(10), C(11), Ms(50), C(47), Ms(10), C(27)}},
        {"▲２三歩不成",
         kSenteToMove,
         48,
         73,
         {C(25), Ms(250), C(1), Ms(10), C(11), Ms(50), C(47), Ms(10), C(28)}},
        {"▲５五角打",
         kSenteToMove,
         65,
         73,
         {C(25), Ms(250), C(4), Ms(10), C(13), Ms(50), C(52), Ms(10), C(45)}},
    };
    for (const Case& c : cases) {
        sound.played.clear();
        Record(c.to, c.notation, c.previousTo, c.mover);
        AnnounceMove();
        ASSERT_EQ(sound.played.size(), 1u) << c.notation;
        EXPECT_EQ(Hear(sound.played[0]), c.heard) << c.notation;
        sound.Finish();
    }
}

TEST_F(Sentences, ANewSentenceWaitsForTheSoundPlayingWithTheClockStanding) {
    char clock[kClockTextBytes] = "00:00:00";
    RunningClock = clock + 7;
    PlayVoice(kLongClip);  // still playing
    const uint32_t end = VoiceEndTick;
    bool clockStood = true;
    VoicePumpHook = [&] {
        clockStood = clockStood && RunningClock == nullptr;
        ticks.Advance(10);
        ++pumps;
    };
    Record(73, "▲７六歩", 33, kSenteToMove);
    AnnounceMove();
    ASSERT_EQ(sound.played.size(), 2u);
    EXPECT_EQ(pumps, 41);
    EXPECT_TRUE(clockStood);
    EXPECT_EQ(RunningClock, clock + 7);                      // put back
    EXPECT_FALSE(plat::TickReached(ticks.Now(), end + 10));  // played as soon as the first ended
    EXPECT_TRUE(plat::TickReached(ticks.Now(), end));
    EXPECT_EQ(VoiceEndTick, ticks.Now() + VoiceBuffer->size() / 11);
}

TEST_F(Sentences, TheWaitEndsAcrossTheTickCountsWrap) {
    // The long clip lasts 404 ms; every pump moves the clock on by 10 ms.
    const uint32_t starts[] = {
        0xFFFFFF00u,     // it ends after the wrap
        0u - 404u - 5u,  // it ends 5 ms before the wrap, the pump that ends the wait after it
        0x7FFFFF00u,     // far from the wrap
    };
    for (uint32_t start : starts) {
        ticks.Set(start);
        pumps = 0;
        PlayVoice(kLongClip);
        ASSERT_EQ(VoiceEndTick, start + 404u);
        WaitForVoiceEnd();
        EXPECT_EQ(pumps, 41) << std::hex << start;
        EXPECT_EQ(ticks.Now(), start + 410u);
    }
    // An end tick that no sound set is not waited for: far ahead, or with nothing playing.
    VoiceEndTick = ticks.Now() + 0x40000000u;
    pumps = 0;
    WaitForVoiceEnd();
    FreeVoiceBuffer();
    VoiceEndTick = ticks.Now() + 100;
    WaitForVoiceEnd();
    EXPECT_EQ(pumps, 0);
}

TEST_F(Sentences, NothingWhenTheSoundIsOff) {
    app->Sound = 0;
    PlayVoice(kLongClip);
    VoiceEndTick = ticks.Now() + 1000;
    Record(73, "▲７六歩", 33, kSenteToMove);
    AnnounceMove();
    ComposeVoice(69);
    ComposeVoice(46);
    AppendVoiceSilence(20);
    ComposeVoice(68);
    EXPECT_EQ(VoiceBuffer, nullptr);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(pumps, 0);
}

TEST_F(Sentences, ClosingViewSpeaksNothing) {
    ViewClosing = 1;
    Record(73, "▲７六歩", 33, kSenteToMove);
    AnnounceMove();
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(Sentences, MissingClipsAreLeftOutAndARefusalTurnsTheVoiceOff) {
    // Clip 44 does not exist: the result's last word adds nothing.
    ComposeVoice(69);
    ComposeVoice(41);
    AppendVoiceSilence(25);
    ComposeVoice(42);
    AppendVoiceSilence(0);
    ComposeVoice(44);
    ComposeVoice(68);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(Hear(sound.played[0]), (std::vector<Heard>{C(41), Ms(250), C(42), Ms(3)}));

    sound.Finish();
    sound.FailNext("no device");
    testenv::Boxes().Answer(plat::kOk);
    ComposeVoice(69);
    ComposeVoice(46);
    ComposeVoice(68);
    ASSERT_EQ(testenv::Boxes().Shown().size(), 1u);
    EXPECT_EQ(testenv::Boxes().Shown()[0].text, "音声を鳴らせません。");
    EXPECT_EQ(app->Sound, 0);
}

}  // namespace
