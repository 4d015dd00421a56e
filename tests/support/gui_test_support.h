// What GUI tests share: the scripted message boxes that the test main installs (a box with no
// queued answer fails the running test with its text; every test starts with an empty script).
#pragma once
#include <gtest/gtest.h>

#include "platform/message_box.h"

namespace testenv {

plat::ScriptedMessageBoxes& Boxes();

// A fixture that also fails a test which queued answers that no box used.
class GuiTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(Boxes().Pending(), 0u) << "queued message-box answers were not used";
    }
};

}  // namespace testenv
