// The book menu's commands and the two book modes: registering formations (the user plays out
// positions, and each move of the book's side is stored with the formation it was played from)
// and editing a slot's move tree (the user walks the tree move by move, the book's stored answer
// proposed on the status lines, and every new line entered into it).
#include <QWidget>
#include <cstring>
#include <string>

#include "app/book_commands.h"
#include "app/command_state.h"
#include "app/core/record.h"
#include "app/dialogs/book_name_dlg.h"
#include "app/dialogs/book_select_dlg.h"
#include "app/dialogs/book_slot_dlg.h"
#include "app/framework.h"
#include "app/game_state.h"
#include "app/view.h"
#include "book/book_file.h"
#include "book/book_play.h"
#include "book/book_tree.h"
#include "book/formations.h"
#include "platform/text_sjis.h"
#include "rules/position.h"

BookNode BookEditNode{};
Move BookInputMove{};

namespace {

constexpr BookNode kEmptyNodeImage{kBookNil, Move{}, kBookNil, kBookNil};

bool BookSideToMove() {
    return (SideToMove == kSenteToMove ? SentePlayer : GotePlayer) != PLAYER_HUMAN;
}

// A link that may be followed: a node of the pool (a root of 0 from a damaged area is none).
BookLink Followable(BookLink link) {
    return IsNodeLink(link) ? link : kBookNil;
}

bool RecordHasNextMove() {
    return MoveNumber < kRecordMaxMoves && RecordPtr[MoveNumber + 1].move.from != 0;
}

// The state that the tree and formation operations leave behind them. A command that changes
// another slot than the book mode's puts it back, so that the running mode goes on unchanged.
struct BookWorkState {
    int32_t editSlot = BookEditSlot;
    int32_t side = BookSide;
    BookLink cursor = BookCursor;
    BookLink cursorLink = BookCursorLink;
    BookLink* rootLink = BookRootLink;
    BookNode nodeBuf = BookNodeBuf;
    BookNode nodeBuf2 = BookNodeBuf2;
    BookNode editNode = BookEditNode;

    void Restore() const {
        BookEditSlot = editSlot;
        BookSide = side;
        BookCursor = cursor;
        BookCursorLink = cursorLink;
        BookRootLink = rootLink;
        BookNodeBuf = nodeBuf;
        BookNodeBuf2 = nodeBuf2;
        BookEditNode = editNode;
    }
};

// Fills a slot dialog with the ten slots.
template <typename Dialog>
void FillSlots(Dialog& dlg) {
    for (int n = 0; n < kBookSlots; ++n) dlg.SetSlot(SlotDisplayName(n), n, DialogSlotKind(n));
}

void ShowMessages(const BookFileResult& r) {
    for (const std::string& text : r.messages) AppMessageBox(text);
}

// Looks the opponent's move just played up among the replies that BookCursorLink's list holds.
// Found, the book's answer to it becomes the cursor and is proposed; otherwise the move is kept
// as the image of a new opponent node, and nothing is proposed.
BookLink LookUpReply(const Move& m) {
    const BookLink found = FindChildByMove(&m, Followable(BookCursorLink));
    if (found != kBookNil) {
        BookCursor = Followable(BookNodeBuf2.w2);
        if (BookCursor != kBookNil) LoadCursorNode(BookCursor);
        return found;
    }
    BookNodeBuf2 = kEmptyNodeImage;
    BookNodeBuf2.move = m;
    BookNodeBuf.move.from = 0;
    return kBookNil;
}

}  // namespace

bool BookRecordTakesMove() {
    return MoveNumber + 1 < kRecordMaxMoves;
}

void SetPlayersForSlot() {
    const std::string name = SlotName(BookEditSlot);
    if (name.compare(0, 2, kSenteSideWord) == 0) {
        SentePlayer = PLAYER_CPU1;
        GotePlayer = PLAYER_HUMAN;
        BookSide = 0;
    } else {
        SentePlayer = PLAYER_HUMAN;
        GotePlayer = PLAYER_CPU1;
        BookSide = -1;
    }
}

// ---------------------------------------------------------------------------------------------
// The commands.

void CSumrekaiView::OnUpdateBookCommand(CCmdUI& ui) {
    ui.Enable(RuleCommand(ui.Id(), CurrentCommandState()).enabled);
}

void CSumrekaiView::OnBookSelect() {
    CBookSelectDlg dlg(window());
    FillSlots(dlg);
    dlg.SetSelection(BookChoice[0], BookChoice[1]);
    if (dlg.DoModal() != 1) return;
    BookChoice[0] = dlg.SenteChoice();
    BookChoice[1] = dlg.GoteChoice();
}

void CSumrekaiView::OnBookSave() {
    if (AppMessageBox("定跡を保存します。", plat::Buttons::OkCancel) != plat::kOk) return;
    window()->repaint();
    ShowMessages(SaveBook());
    SetMode(MODE_IDLE);
}

void CSumrekaiView::OnBookDelete() {
    CBookDeleteDlg dlg(window());
    FillSlots(dlg);
    if (dlg.DoModal() != 1) return;
    const int slot = dlg.Choice();
    if (slot < 0 || slot >= kBookSlots || DialogSlotKind(slot) == kSlotUnregistered) return;
    const std::string question = plat::SjisToUtf8(SlotDisplayName(slot)) + " を消去します。";
    if (AppMessageBox(question, plat::Buttons::OkCancel) != plat::kOk) return;

    const bool modesSlot =
        (GameMode == MODE_BOOK_REGISTER || GameMode == MODE_BOOK_EDIT) && slot == BookEditSlot;
    const BookWorkState running;
    BookEditSlot = slot;
    ClearBookSlot();
    // Clearing frees a tree only when there is one; the formations went too.
    BookDirty = 1;
    if (!modesSlot) {
        running.Restore();
        return;
    }
    // The book mode's slot is gone, and with it every node its cursor named.
    BookCursor = BookCursorLink = kBookNil;
    BookNodeBuf = BookNodeBuf2 = kEmptyNodeImage;
    BookNodeBuf.move.from = BookNodeBuf2.move.from = 0;
    BookEditNode = kEmptyNodeImage;
    SetMode(MODE_IDLE);
}

void CSumrekaiView::OnBookRegister() {
    CBookRegisterDlg dlg(window());
    FillSlots(dlg);
    if (dlg.DoModal() != 1) return;
    const int slot = dlg.Choice();
    if (slot < 0 || slot >= kBookSlots) return;

    // A new book gets its name and side first; nothing is stored until the mode starts.
    int newSide = -1;
    std::string newName;
    if (DialogSlotKind(slot) == kSlotUnregistered) {
        CBookNameDlg name(window());
        if (name.DoModal() != 1) return;
        newName = name.NameSjis();
        if (newName.empty()) return;
        newSide = name.m_Side == 0 ? 0 : -1;
    } else {
        const BookWorkState running;
        BookEditSlot = slot;
        const int left = CountFreeFormations();
        running.Restore();
        if (left == 0) {
            AppMessageBox(kBookNoRoom);
            return;
        }
    }
    if (!AskAndClearRecord()) return;

    if (!newName.empty()) {
        if (!SetSlotName(slot, newSide, newName)) return;
        BookSlot& s = BookPtr->slots[slot];
        std::memset(s.formations, 0, sizeof s.formations);
        s.root = kBookNil;
    }
    BookEditSlot = slot;
    SetPlayersForSlot();
    DrawPlayerTypes();
    SetupEvenGame();
    SetMode(MODE_BOOK_REGISTER);
    BookDirty = 1;
    // After the mode change, which blanks the status lines.
    ShowFormationsLeft();
}

void CSumrekaiView::OnBookEdit() {
    int slot = -1;
    for (;;) {
        CBookEditDlg dlg(window());
        FillSlots(dlg);
        if (dlg.DoModal() != 1) return;
        slot = dlg.Choice();
        if (slot < 0 || slot >= kBookSlots) return;
        if (DialogSlotKind(slot) != kSlotUnregistered) break;
    }
    if (!AskAndClearRecord()) return;

    BookEditSlot = slot;
    ClearLeftPanel();
    SetPlayersForSlot();
    BookSlot& s = BookPtr->slots[slot];
    BookRootLink = &s.root;
    const BookLink root = Followable(s.root);
    BookNodeBuf = BookNodeBuf2 = kEmptyNodeImage;
    BookEditNode = kEmptyNodeImage;
    if (BookSide == 0) {
        // A sente book: its first move is the book's, proposed when the tree has one.
        BookCursor = root;
        BookCursorLink = kBookNil;
        if (root != kBookNil) {
            LoadCursorNode(root);
            BookNodeBuf2.w2 = root;
        }
    } else {
        // A gote book: sente's first move is looked up in the root list.
        BookCursor = kBookNil;
        BookCursorLink = root;
    }
    SideToMove = kSenteToMove;
    DrawPlayerTypes();
    SetupEvenGame();
    SetMode(MODE_BOOK_EDIT);
    BookDirty = 1;
    ShowBookEditPrompt();
}

// ---------------------------------------------------------------------------------------------
// The edit mode.

void CSumrekaiView::ShowBookEditPrompt() {
    if (!BookSideToMove()) {
        ShowStatusText("1対局相手の手を");
        ShowStatusText("2指示して下さい");
        return;
    }
    ShowStatusText("0 ");
    const BookLink proposed = Followable(BookNodeBuf2.w2);
    if (proposed == kBookNil) {
        ShowStatusText("1ＣＰＵの手を　");
        ShowStatusText("2指示して下さい");
        BookEditNode.move.from = 0;
        return;
    }
    BookEditNode = *BookNodeAt(proposed);
    ShowStatusText("1ＣＰＵの手は");
    std::string line = "2";
    line += plat::SjisToUtf8(FormatBookMove(&BookEditNode.move));
    ShowStatusText(line);
}

namespace {

// What every move of the edit mode meets first: the record's next move played again (the user
// had stepped back; 2), or a move refused because recording it would fill the record (7).
// 0 when neither.
int ReplayOrRefuse(CSumrekaiView& view, const Move* m) {
    if (RecordHasNextMove() && RecordPtr[MoveNumber + 1].move == *m) {
        UndoMove(m);
        view.RedoRecordMove(0);
        return 2;
    }
    if (!BookRecordTakesMove()) {
        view.ShowRecordFull();
        view.UndoBoardMove(m);
        return 7;
    }
    return 0;
}

}  // namespace

int CSumrekaiView::MatchBookMove(const Move* m) {
    if (const int met = ReplayOrRefuse(*this, m)) return met;
    const bool proposed = BookEditNode.move.from != 0;
    if (proposed && BookEditNode.move == *m) {
        AppendRecordMove(m);
        return 2;
    }
    if (proposed) {
        if (AppMessageBox(kBookChangeQuestion, plat::Buttons::YesNo) != plat::kYes) {
            UndoBoardMove(m);
            return 7;
        }
        // The old answer goes with everything after it; the opponent's node is made again with
        // the new answer.
        FreeBookSubtree(Followable(BookNodeBuf2.w2));
        BookEditNode.move.from = 0;
    }
    return 9;
}

int CSumrekaiView::MatchReplyMove(const Move* m) {
    if (const int met = ReplayOrRefuse(*this, m)) return met;
    AppendRecordMove(m);
    return 9;
}

void CSumrekaiView::EnterBookEditMove() {
    const Move m = BookInputMove;
    if (!BookSideToMove()) {
        const int result = MatchReplyMove(&m);
        if (result == 7) return;
        const BookLink found = LookUpReply(m);
        if (found != kBookNil && result == 2) BookCursorLink = found;
        if (found == kBookNil && result == 9) BookNodeBuf.w0 = kBookNil;
        ShowBookEditPrompt();
        return;
    }

    const int result = MatchBookMove(&m);
    if (result == 7) return;
    if (result == 2) {
        BookCursorLink = Followable(BookNodeBuf.w0);
        ShowBookEditPrompt();
        return;
    }

    // A new answer of the book: its opponent node (none before a sente book's first move) and
    // its own node go in together, so both are found before either is written.
    const int number = MoveNumber + 1;
    BookLink first = 0, second = 0;
    const bool room = number == 1 ? FindFreeNode() != 0 : FindFreeNodePair(&first, &second);
    if (!room) {
        AppMessageBox(kBookNoRoom);
        UndoBoardMove(&m);
        return;
    }
    AppendRecordMove(&m);
    ShowStatusText("0登録中です");
    BookLink opponent = kBookNil;
    if (number == 1) {
        BookCursor = BookCursorLink = kBookNil;
    } else {
        if (number == 2) {
            BookCursor = kBookNil;
            BookCursorLink = Followable(*BookRootLink);
        }
        AppendChildNode(Followable(BookCursorLink));
        opponent = BookCursorLink;
    }
    BookNodeBuf = BookNode{kBookNil, m, BookCursor, opponent};
    const BookLink own = NewBookNode();
    BookCursor = own;
    if (number == 1)
        *BookRootLink = own;
    else if (number == 2)
        *BookRootLink = FirstSiblingOf(opponent);
    if (opponent != kBookNil) BookNodeAt(opponent)->w2 = own;
    BookCursorLink = kBookNil;
    ShowBookEditPrompt();
}

void CSumrekaiView::BookStepBack() {
    if (GameMode == MODE_BOOK_REGISTER) {
        UndoRecordMove(1);
        return;
    }
    if (GameMode != MODE_BOOK_EDIT) return;
    if (BookSideToMove()) {
        // The opponent's last move goes back: the cursor to the book side's move before it.
        if (UndoRecordMove(1) == 0) return;
        if (Followable(BookCursorLink) != kBookNil) {
            BookCursor = ParentOfNode(BookCursorLink);
            if (BookCursor != kBookNil) LoadCursorNode(BookCursor);
        }
    } else {
        // The book side's last move goes back and is proposed again.
        if (UndoRecordMove(1) == 0) return;
        if (MoveNumber == 0) BookNodeBuf2.w2 = Followable(*BookRootLink);
        BookCursorLink = Followable(BookNodeBuf.w3);
        if (BookCursorLink != kBookNil) LoadProbeNode(BookCursorLink);
    }
    ShowBookEditPrompt();
}

void CSumrekaiView::BookStepForward() {
    if (GameMode == MODE_BOOK_REGISTER) {
        RedoRecordMove(1);
        return;
    }
    if (GameMode != MODE_BOOK_EDIT) return;
    if (BookSideToMove()) {
        const BookLink proposed = Followable(BookNodeBuf2.w2);
        if (proposed == kBookNil) return;
        BookEditNode = *BookNodeAt(proposed);
        if (RecordHasNextMove()) {
            RedoRecordMove(1);
        } else {
            // A stored answer that does not fit the position (a line hung at the wrong place)
            // is shown, never played; the user can enter the right move instead.
            if (!BookMoveFits(&BookEditNode.move)) return;
            if (!BookRecordTakesMove()) {
                ShowRecordFull();
                return;
            }
            AnimateRedoMove(&BookEditNode.move);
            AppendRecordMove(&BookEditNode.move);
        }
        BookCursorLink = Followable(BookNodeBuf.w0);
    } else {
        if (RedoRecordMove(1) == 0) return;
        const Move m = RecordPtr[MoveNumber].move;
        const BookLink found = LookUpReply(m);
        if (found != kBookNil) BookCursorLink = found;
    }
    ShowBookEditPrompt();
}

void CSumrekaiView::UndoBoardMove(const Move* m) {
    UndoMove(m);
    RedrawMoveCells(*m, RecordScreenOfView());
}
