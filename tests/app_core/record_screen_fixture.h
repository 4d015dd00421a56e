// A screen for the record's navigation and loading that keeps the record list's lines and notes
// what is drawn, and a short scripted game.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/core/record.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "tests/rules/fixtures.h"

namespace recordtest {

using rulestest::Sq;
// The record list as lines of Shift-JIS, and a log of what the navigation asked to draw. It
// also checks the calling rule of the last-move panel: drawn while SideToMove names the side
// that made the last recorded move (in these games sente makes the odd-numbered moves).
class FakeScreen : public RecordScreen {
public:
    std::vector<std::string> lines;
    int selected = -1;
    bool visible = true;
    std::vector<std::string> log;
    int modified = 0;
    int panelRuleBroken = 0;

    void MarkModified() override { ++modified; }
    void AddListLine(std::string_view text) override {
        lines.emplace_back(text);
        selected = int(lines.size()) - 1;
        log.push_back("line");
    }
    void DeleteLastListLine() override {
        ASSERT_FALSE(lines.empty());
        lines.pop_back();
        selected = int(lines.size()) - 1;
        log.push_back("delete");
    }
    void ClearList() override {
        lines.clear();
        selected = -1;
        log.push_back("clear");
    }
    bool ListShown() const override { return visible; }
    void HideList() override { visible = false, log.push_back("hide"); }
    void ShowList() override { visible = true, log.push_back("show"); }
    void DrawLastMovePanel() override {
        const SideWord mover = (MoveNumber % 2 == 1) ? kSenteToMove : kGoteToMove;
        if (MoveNumber > 0 && SideToMove != mover) ++panelRuleBroken;
        log.push_back("panel");
    }
    void DrawTurnIndicator() override { log.push_back("turn"); }
    void DrawClocks() override { log.push_back("clocks"); }
    void ResetClocks() override {
        ResetClockTexts();
        log.push_back("reset");
    }
    void ClearLeftPanel() override { log.push_back("left"); }
    void RedrawCell(int code) override { log.push_back("cell " + std::to_string(code)); }
    void RedrawAllCells() override { log.push_back("all"); }
    void AnimateRedoMove(const Move* m) override {
        ApplyMove(m);
        log.push_back("animate redo " + std::to_string(m->to));
    }
    void AnimateUndoMove(const Move* m) override {
        UndoMove(m);
        log.push_back("animate undo " + std::to_string(m->to));
    }
};

// A short game with a promotion, captures, drops and recaptures, and its texts.
struct Scripted {
    Move move;
    const char* text;
};
inline const Scripted kGame[] = {
    {{Sq(7, 7), kPawn, Sq(7, 6), kEmpty}, "▲７六歩"},
    {{Sq(3, 3), kGoteBit | kPawn, Sq(3, 4), kEmpty}, "△３四歩"},
    {{Sq(8, 8), kPromoteFlag | kBishop, Sq(2, 2), kGoteBit | kBishop}, "▲２二角成"},
    {{Sq(3, 1), kGoteBit | kSilver, Sq(2, 2), kHorse}, "△同　銀"},
    {{kSenteDropBase + kBishop, kBishop, Sq(5, 5), kEmpty}, "▲５五角"},
    {{kGoteDropBase + kBishop, kBishop, Sq(3, 3), kEmpty}, "△３三角"},
    {{Sq(5, 5), kBishop, Sq(3, 3), kGoteBit | kBishop}, "▲同　角不成"},
    {{Sq(2, 2), kGoteBit | kSilver, Sq(3, 3), kBishop}, "△同　銀"},
};
inline constexpr int kGameLength = int(std::size(kGame));

// A record block in place of the view's, and the even game's start with the record and the
// list emptied.
class RecordBlockTest : public testing::Test {
protected:
    void SetUp() override {
        handle_ = AllocRecord();
        ASSERT_NE(nullptr, handle_);
        RecordPtr = handle_.get();
        CurrentPos = rulestest::EvenStartPos();
        SideToMove = kSenteToMove;
        RunningClock = nullptr;
        ClearRecord(screen);
        screen.log.clear();
        screen.modified = 0;
    }
    void TearDown() override { RecordPtr = nullptr; }

    FakeScreen screen;
    RecordHandleT handle_;
};

}  // namespace recordtest
