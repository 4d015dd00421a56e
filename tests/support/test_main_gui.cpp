/*
 * Runs GUI tests without a display or a person: the environment is set before QApplication reads
 * it, and message boxes go to the script.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/gui_test_support.h"
#include "tests/support/test_env.h"

namespace {

// Every test starts with no queued answers and no record of earlier boxes.
class ResetBoxes : public testing::EmptyTestEventListener {
    // GoogleTest calls this before it builds the fixture, so answers queued in SetUp survive.
    void OnTestStart(const testing::TestInfo&) override { testenv::Boxes().Clear(); }
};

}  // namespace

int main(int argc, char** argv) {
    testenv::UsePrivateFolders();
    // The final 0 keeps a value set outside, so a run can still use a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testenv::Boxes().onUnexpected = [](const std::string& text) {
        ADD_FAILURE() << "unexpected message box: " << text;
    };
    plat::SetMessageBoxBackend(&testenv::Boxes());
    // The listener list takes ownership and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBoxes);
    return RUN_ALL_TESTS();
}
