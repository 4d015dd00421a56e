// Changing the mode: a table of transitions and what each does to the window.
#include "app/core/modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/game_modes.h"
#include "app/core/record.h"

namespace {

// ChangeMode takes this by reference and stores the new mode in it.
GameModeValue GameMode = MODE_IDLE;

// The link hooks' lambdas capture nothing, so they reach the current screen's log through this
// pointer. It must be set before a change that runs a hook, and it puts hook calls and screen
// calls in one ordered list.
std::vector<std::string>* Log = nullptr;

// Turns each call into a line of text, so a whole transition is compared at once, order included.
class RecordingScreen : public ModeScreen {
public:
    std::vector<std::string> log;
    void ShowStatusText(std::string_view t) override { log.push_back("status " + std::string(t)); }
    void EnableCloseBox(int e) override { log.push_back("close " + std::to_string(e)); }
    void ClearLeftPanel() override { log.push_back("left"); }
    void DrawInfoPanel() override { log.push_back("info"); }
    void DrawButtonPanel(int firstRowOnly) override {
        log.push_back("buttons " + std::to_string(firstRowOnly));
    }
    void ShowRecordList(bool show) override { log.push_back(show ? "list on" : "list off"); }
    void ShowStatusLines(bool show) override { log.push_back(show ? "lines on" : "lines off"); }
    void RefreshMenus() override { log.push_back("menus"); }
};

struct ModeCase {
    GameModeValue from, to;
    std::vector<std::string> want;
};

class Modes : public testing::Test {
protected:
    void SetUp() override {
        LinkLeaveGameHook = [] { Log->push_back("link leave"); };
        LinkEnterGameHook = [] { Log->push_back("link enter"); };
    }
    // The hooks are shared with code outside the test, and Log still points into a screen that has
    // been destroyed, so both are cleared.
    void TearDown() override {
        LinkLeaveGameHook = nullptr;
        LinkEnterGameHook = nullptr;
        GameMode = MODE_IDLE;
        Log = nullptr;
    }
};

TEST_F(Modes, Transitions) {
    const std::string blank = "status 0 ";
    // Steps for the mode being left come before those for the mode entered, and the menus are
    // refreshed last. From book editing to a game, "info" and "left" belong to the leaving; "list
    // on", "lines on" and "link enter" to the entering. Some steps depend on the pair: edit to
    // replay's neighbour, the busy mode, turns the lines on, but idle to busy's reverse doesn't.
    const ModeCase cases[] = {
        {MODE_IDLE, MODE_GAME, {blank, "list on", "lines on", "link enter", "menus"}},
        {MODE_GAME, MODE_IDLE, {blank, "close 1", "link leave", "menus"}},
        {MODE_IDLE, MODE_EDIT, {blank, "list off", "lines off", "menus"}},
        {MODE_EDIT, MODE_IDLE, {blank, "left", "menus"}},
        {MODE_EDIT, MODE_BUSY, {blank, "left", "lines on", "menus"}},
        {MODE_BUSY, MODE_REPLAY, {blank, "buttons 0", "list on", "lines on", "menus"}},
        {MODE_BUSY, MODE_EDIT, {blank, "list off", "lines off", "menus"}},
        {MODE_REPLAY, MODE_AUTOREPLAY, {blank, "menus"}},
        {MODE_AUTOREPLAY, MODE_REPLAY, {blank, "buttons 0", "list on", "lines on", "menus"}},
        {MODE_REPLAY, MODE_EDIT, {blank, "info", "left", "list off", "lines off", "menus"}},
        {MODE_IDLE, MODE_BOOK_REGISTER, {blank, "buttons 1", "list on", "lines on", "menus"}},
        {MODE_BOOK_REGISTER, MODE_IDLE, {blank, "info", "left", "menus"}},
        {MODE_EDIT, MODE_BOOK_EDIT, {blank, "left", "buttons 1", "list on", "lines on", "menus"}},
        {MODE_BOOK_EDIT,
         MODE_GAME,
         {blank, "info", "left", "list on", "lines on", "link enter", "menus"}},
        {MODE_GAME, MODE_TEACH, {blank, "close 1", "link leave", "menus"}},
        {MODE_TEACH, MODE_GAME, {"list on", "lines on", "link enter", "menus"}},  // keeps its text
        {MODE_GAME, MODE_BUSY, {blank, "close 1", "link leave", "lines on", "menus"}},
        {MODE_BUSY, MODE_IDLE, {blank, "menus"}},
    };
    for (const auto& c : cases) {
        RecordingScreen screen;
        Log = &screen.log;
        GameMode = c.from;
        // Differs from -1, so the check below sees the reset.
        MateShownFrom = 40;
        ChangeMode(GameMode, c.to, screen);
        EXPECT_EQ(GameMode, c.to);
        EXPECT_EQ(MateShownFrom, -1);
        EXPECT_EQ(screen.log, c.want) << c.from << " -> " << c.to;
    }
}

TEST_F(Modes, TheModeInForceChangesNothing) {
    // Relies on the mode values running without gaps from MODE_IDLE to MODE_AUTOREPLAY.
    for (int i = MODE_IDLE; i <= MODE_AUTOREPLAY; ++i) {
        const GameModeValue m = GameModeValue(i);
        RecordingScreen screen;
        Log = &screen.log;
        GameMode = m;
        MateShownFrom = 12;
        ChangeMode(GameMode, m, screen);
        EXPECT_TRUE(screen.log.empty()) << m;
        EXPECT_EQ(MateShownFrom, 12);
        EXPECT_EQ(GameMode, m);
    }
}

TEST_F(Modes, WithoutLinkCodeLeavingTheGameSendsNothing) {
    // A null hook must be skipped without dropping the steps around it: the log is the table's
    // game-to-idle row less "link leave". SetUp installs the hook again for the next test.
    LinkLeaveGameHook = nullptr;
    RecordingScreen screen;
    Log = &screen.log;
    GameMode = MODE_GAME;
    ChangeMode(GameMode, MODE_IDLE, screen);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"status 0 ", "close 1", "menus"}));
}

}  // namespace
