// The view's record members: the record's navigation (app/core/record.h) drawing on the view's
// record list, side panels and board.
#include <QScrollBar>

#include "app/core/record.h"
#include "app/document.h"
#include "app/record_list.h"
#include "app/view.h"
#include "rules/position.h"

namespace {

// Stands between the record functions and the view: they call back through RecordScreen, and the
// overrides pass the calls on to the view, its document or its record list. The list and the
// document may be null, and a call that needs them then does nothing.
class ViewRecordScreen : public RecordScreen {
public:
    explicit ViewRecordScreen(CSumrekaiView& view) : view_(view) {}

    void MarkModified() override {
        if (CSumrekaiDoc* doc = view_.Document()) doc->SetModifiedFlag(true);
    }

    void AddListLine(std::string_view text) override {
        if (view_.RecordList) view_.RecordList->AddLine(text);
    }
    void DeleteLastListLine() override {
        if (view_.RecordList) view_.RecordList->DeleteLastLine();
    }
    void ClearList() override {
        if (view_.RecordList) {
            view_.RecordList->clear();
            // The reset alone left the old lines on the screen until something else drew there.
            view_.RecordList->viewport()->update();
        }
    }
    // Without a list the answer is false, as for a hidden one. isHidden() tells whether the list
    // itself was hidden, so a list inside a window not yet shown still counts as shown.
    bool ListShown() const override { return view_.RecordList && !view_.RecordList->isHidden(); }
    void HideList() override {
        if (view_.RecordList) view_.RecordList->hide();
    }
    void ShowList() override {
        // A child shown again does not take the focus.
        if (view_.RecordList) view_.RecordList->show();
    }

    void DrawLastMovePanel() override { view_.DrawLastMovePanel(); }
    void DrawTurnIndicator() override { view_.DrawTurnIndicator(); }
    void DrawClocks() override { view_.DrawClocks(); }
    void ResetClocks() override { view_.ResetClocks(); }
    void ClearLeftPanel() override { view_.ClearLeftPanel(); }

    void RedrawCell(int code) override { view_.RedrawCell(code); }
    void RedrawAllCells() override { view_.RedrawAllCells(); }

    void AnimateRedoMove(const Move* m) override { view_.AnimateRedoMove(m); }
    void AnimateUndoMove(const Move* m) override { view_.AnimateUndoMove(m); }

private:
    // The view holds this object in recordScreen_, so the reference stays good as long as the
    // adapter exists.
    CSumrekaiView& view_;
};

}  // namespace

// Made at the first call and kept, so that later calls draw through the same object.
RecordScreen& CSumrekaiView::RecordScreenOfView() {
    if (!recordScreen_) recordScreen_ = std::make_unique<ViewRecordScreen>(*this);
    return *recordScreen_;
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no screen.
int CSumrekaiView::AppendRecordMove(const Move* m) {
    return ::AppendRecordMove(m, RecordScreenOfView());
}

// Clears without asking; AskAndClearRecord puts the question first.
void CSumrekaiView::ClearRecord() {
    ::ClearRecord(RecordScreenOfView());
}

int CSumrekaiView::UndoRecordMove(int animate) {
    return ::UndoRecordMove(animate, RecordScreenOfView());
}

int CSumrekaiView::RedoRecordMove(int animate) {
    return ::RedoRecordMove(animate, RecordScreenOfView());
}

void CSumrekaiView::RedoAllMoves() {
    ::RedoAllMoves(RecordScreenOfView());
}

void CSumrekaiView::UndoAllMoves() {
    ::UndoAllMoves(RecordScreenOfView());
}

void CSumrekaiView::AppendMoveNotation(char* out) {
    ::AppendMoveNotation(out, RecordScreenOfView());
}
