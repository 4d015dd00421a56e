// The rules reach the program through the host the view installs.
#include <gtest/gtest.h>

#include "app/main_frame.h"
#include "app/view.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/ticks.h"
#include "rules/host.h"
#include "tests/app/app_fixtures.h"

namespace {

class Host : public fixtures::AppTest {};

TEST_F(Host, IsInstalledWhileTheViewExists) {
    EXPECT_EQ(TheRulesHost, nullptr);
    Start();
    ASSERT_NE(TheRulesHost, nullptr);

    // Voice: the application's clip, through the voice option.
    plat::RecordingSound sound;
    plat::SetSoundBackend(&sound);
    plat::OverrideResource("WAVE", "139", fixtures::Wave(220, 128));  // code 38
    HostPlayVoice(38);
    app->Sound = 0;
    HostPlayVoice(38);
    plat::SetSoundBackend(nullptr);
    EXPECT_EQ(sound.played.size(), 1u);

    // Messages: the game's own with the application title; the search's prompt with its caption.
    testenv::Boxes().Answer(plat::kYes);
    EXPECT_EQ(HostShowMessage("成りますか？", RulesHost::Buttons::YesNo), RulesHost::kYes);
    testenv::Boxes().Answer(plat::kCancel);
    EXPECT_EQ(HostShowCaptionedMessage("思考を中断します。", "Brisora 将棋",
                                       RulesHost::Buttons::OkCancel),
              RulesHost::kCancel);
    ASSERT_EQ(testenv::Boxes().Shown().size(), 2u);
    EXPECT_EQ(testenv::Boxes().Shown()[0].caption, "将棋");
    EXPECT_EQ(testenv::Boxes().Shown()[0].buttons, plat::Buttons::YesNo);
    EXPECT_EQ(testenv::Boxes().Shown()[1].caption, "Brisora 将棋");
    EXPECT_EQ(testenv::Boxes().Shown()[1].owner, ViewWindow);

    // The pump is the program's: the view's 10 ms timer ends its wait.
    EXPECT_EQ(HostPumpMessages(0), 1);
    {
        // The tick count is the program's, so tests can drive it.
        plat::ManualTicks ticks(777);
        EXPECT_EQ(HostTickCount(), 777u);
    }

    app->MainFrame()->View()->OnDestroy();
    EXPECT_EQ(TheRulesHost, nullptr);
}

}  // namespace
