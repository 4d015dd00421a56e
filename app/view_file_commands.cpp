// The file menu's commands that the view answers: the comment, and the update rules of opening,
// saving, the recent files and the new document.
#include "app/command_ids.h"
#include "app/core/record.h"
#include "app/dialogs/comment_dlg.h"
#include "app/document.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/view.h"

namespace {

bool RecordHoldsAMove() {
    return RecordPtr && RecordPtr[1].move.from != 0;
}

// Modes in which the game, the busy state or the automatic replay hold the record.
bool RecordIsBusy() {
    return GameMode == MODE_GAME || GameMode == MODE_BUSY || GameMode == MODE_AUTOREPLAY;
}

}  // namespace

void CSumrekaiView::OnRecordMemo() {
    QWidget* owner = Frame() ? static_cast<QWidget*>(Frame()) : this;
    // A changed comment is a changed record: closing asks before it is lost.
    if (EditRecordComment(owner) && doc_) doc_->SetModifiedFlag(true);
}

void CSumrekaiView::OnUpdateFileNew(CCmdUI& ui) {
    ui.Enable(!RecordIsBusy());
}

void CSumrekaiView::OnUpdateFileCommand(CCmdUI& ui) {
    bool enable = !RecordIsBusy();
    // Opening another record (the recent files too) would take the board from the teaching and
    // the book editing, whose place in the book belongs to the record on the board.
    const bool opens =
        ui.Id() == ID_FILE_OPEN || (ui.Id() >= ID_FILE_MRU_FILE1 && ui.Id() <= ID_FILE_MRU_FILE4);
    if (opens && (GameMode == MODE_TEACH || GameMode == MODE_BOOK_EDIT)) enable = false;
    ui.Enable(enable);
}

void CSumrekaiView::OnUpdateRecordCommand(CCmdUI& ui) {
    ui.Enable(!RecordIsBusy() && RecordHoldsAMove());
}
