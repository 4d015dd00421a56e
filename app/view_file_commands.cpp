// The file menu's commands that the view answers: the comment, and the update rules of opening,
// saving, the recent files and the new document (app/core/command_rules.h).
#include "app/command_ids.h"
#include "app/command_state.h"
#include "app/dialogs/comment_dlg.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "app/view.h"

void CSumrekaiView::OnRecordMemo() {
    QWidget* owner = Frame() ? static_cast<QWidget*>(Frame()) : this;
    // A changed comment is a changed record: closing asks before it is lost.
    if (EditRecordComment(owner) && doc_) doc_->SetModifiedFlag(true);
}

void CSumrekaiView::OnUpdateFileNew(CCmdUI& ui) {
    ui.Enable(FileCommandEnabled(CurrentCommandState()));
}

void CSumrekaiView::OnUpdateFileCommand(CCmdUI& ui) {
    const int id = ui.Id();
    const bool opens = id == ID_FILE_OPEN || (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4);
    const CommandState s = CurrentCommandState();
    ui.Enable(opens ? FileOpenEnabled(s) : FileCommandEnabled(s));
}

void CSumrekaiView::OnUpdateRecordCommand(CCmdUI& ui) {
    ui.Enable(RecordCommandEnabled(CurrentCommandState()));
}
