// The teaching mode: the computer's last move is taken back and the user shows it a better one,
// which its book learns in place of the old; then the game goes on.
#include <cstring>

#include "app/core/record.h"
#include "app/game_state.h"
#include "app/view.h"
#include "app/voice.h"
#include "book/book.h"
#include "book/book_play.h"
#include "book/book_tree.h"
#include "rules/game_globals.h"
#include "rules/position.h"

namespace {

// The taught move takes the place of the taken-back one in the book of the side to move (the
// computer's): the branch of the old move goes (the opponent's move that led to it, the old
// answer and everything after), and the taught move is learned after the opponent's move.
void ReplaceBookBranch(const Move& taught) {
    const int side = SideIndex(SideToMove);
    const int slot = side == 0 ? SenteBookSlot : GoteBookSlot;
    if (BookPtr && slot >= 0 && slot < kBookSlots && BookSideNode[side] != kBookNil) {
        BookRootLink = &BookPtr->slots[slot].root;
        // Leaves the cursor on the side's own node two plies earlier and its replies.
        FreeBookSubtree(BookSideNode[side]);
        // The computer's first move as gote answered a move of the root list.
        if (MoveNumber == 1) BookCursorLink = *BookRootLink;
        BookSideNode[side] = BookCursor;
        BookSideLink[side] = BookCursorLink;
    }
    LearnBookMove(&taught);
}

}  // namespace

void CSumrekaiView::OnGameTeach() {
    if (BookLearning == 0) return;
    // The clock stands and the board takes no press while the move slides back.
    TeachSavedClock = RunningClock;
    RunningClock = nullptr;
    InputEnabled = 0;
    const int undone = UndoRecordMove(1);
    InputEnabled = 1;
    if (undone == 0) {
        RunningClock = TeachSavedClock;
        return;
    }
    SetMode(MODE_TEACH);
    ShowStatusText("1ＣＰＵの手を　");
    ShowStatusText("2指示して下さい");
}

void CSumrekaiView::EnterTeachMove() {
    const Move taught = InputMove;
    const Move& old = RecordPtr[MoveNumber + 1].move;
    if (std::memcmp(&taught, &old, sizeof(Move)) != 0) {
        ShowStatusText("1前のデータを");
        ShowStatusText("2　消去中です");
        ReplaceBookBranch(taught);
    }
    ShowStatusText("1 ");
    ShowStatusText("2 ");

    // The announcement pumps messages: no press may start another move until it has ended.
    InputEnabled = 0;
    EnableCloseBox(0);
    if (AppendRecordMove(&taught) == 0) {
        // The move filled the record: the game ends as it does after any move that fills it.
        AnnounceMove();
        RunningClock = nullptr;
        ShowRecordFull();
        SetMode(MODE_IDLE);
        EnableCloseBox(1);
        InputEnabled = 1;
        return;
    }
    ClearLeftPanel();
    AnnounceMove();
    RunningClock = TeachSavedClock;
    SetMode(MODE_GAME);
    EnableCloseBox(1);
    InputEnabled = 1;
}
