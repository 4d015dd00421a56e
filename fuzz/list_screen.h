// A screen for the record's navigation without a window: the record list as lines, the
// animations as the moves they make.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/core/clock_text.h"
#include "app/core/notation.h"
#include "app/core/record.h"
#include "fuzz/fuzz_check.h"
#include "rules/position.h"

namespace fuzz {

// The record list as lines, and the animations as the moves they make.
class ListScreen : public RecordScreen {
public:
    std::vector<std::string> lines;
    bool shown = true;

    void MarkModified() override {}
    void AddListLine(std::string_view text) override {
        FUZZ_CHECK(text.size() <= kNotationMaxBytes);
        lines.emplace_back(text);
    }
    void DeleteLastListLine() override {
        FUZZ_CHECK(!lines.empty());
        lines.pop_back();
    }
    void ClearList() override { lines.clear(); }
    bool ListShown() const override { return shown; }
    void HideList() override { shown = false; }
    void ShowList() override { shown = true; }
    void DrawLastMovePanel() override {}
    void DrawTurnIndicator() override {}
    void DrawClocks() override {}
    void ResetClocks() override { ResetClockTexts(); }
    void ClearLeftPanel() override {}
    void RedrawCell(int code) override {
        FUZZ_CHECK(IsBoardSquare(code) || (code > kSenteDropBase && code <= kSenteDropBase + 7) ||
                   (code > kGoteDropBase && code <= kGoteDropBase + 7));
    }
    void RedrawAllCells() override {}
    void AnimateRedoMove(const Move* m) override { ApplyMove(m); }
    void AnimateUndoMove(const Move* m) override { UndoMove(m); }
};

}  // namespace fuzz
