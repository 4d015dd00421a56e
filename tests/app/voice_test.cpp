// Playing one voice clip and the voice option.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/voice.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/ticks.h"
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
