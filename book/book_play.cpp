#include "book/book_play.h"

#include <cstdlib>

#include "app/core/record.h"
#include "app/core/setups.h"
#include "book/book_tree.h"
#include "book/formations.h"
#include "rules/move_rules.h"
#include "rules/position.h"

namespace {

int StandardRand() {
    return std::rand();
}

}  // namespace

int (*BookRandom)() = StandardRand;

namespace {

int SlotOfSide(int s) {
    return s == 0 ? SenteBookSlot : GoteBookSlot;
}

// A registered book of the side (0 sente, anything else gote).
bool IsBookOfSide(int n, int side) {
    return GetSlotKind(n) == (side == 0 ? 0 : -1);
}

// Learning stops and no side follows its book any more: a place that no longer follows the
// game must never be looked up or learned at.
void LeaveBooks() {
    SetBookLearning(0);
    for (int c = 0; c < 2; ++c) BookSideNode[c] = BookSideLink[c] = kBookNil;
}

// The start that the books' trees grow from. IsEvenStartPosition looks at sente to move and the
// ranks of both camps only; a game started after recorded moves, or with pieces moved into the
// middle ranks or into a hand, would hang its lines from no root.
bool IsTrueEvenStart() {
    if (MoveNumber != 0 || !IsEvenStartPosition()) return false;
    GamePos even;
    uint8_t pieceBox[kPieceBoxKinds];
    BuildEvenGame(even, pieceBox);
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (IsBoardSquare(s) && CurrentPos.board[s] != even.board[s]) return false;
    for (int k = kRook; k <= kPawn; ++k)
        if (CurrentPos.hands[HandIndex(k, false)] != 0 || CurrentPos.hands[HandIndex(k, true)] != 0)
            return false;
    return true;
}

}  // namespace

int SetBookLearning(int on) {
    BookLearning = on == 1 ? 1 : 0;
    return BookLearning;
}

int ChooseBookSlot(int side) {
    const int fixed = BookChoice[side == 0 ? 0 : 1];
    if (fixed >= 0) return fixed;
    for (int i = 0; i < 10; ++i) {
        const int r = BookRandom() & 15;
        if (r < kBookSlots && IsBookOfSide(r, side)) return r;
    }
    for (int n = 0; n < kBookSlots; ++n)
        if (IsBookOfSide(n, side)) return n;
    return -1;
}

int InitBookForGame(PlayerType sentePlayer, PlayerType gotePlayer) {
    SenteBookSlot = GoteBookSlot = -1;
    for (int c = 0; c < 2; ++c) BookSideNode[c] = BookSideLink[c] = kBookNil;
    if (!BookPtr || !IsTrueEvenStart()) return SetBookLearning(0);

    // A fixed choice outside the ten slots names no book.
    auto slotFor = [](int side) {
        const int n = ChooseBookSlot(side);
        return n >= 0 && n < kBookSlots ? n : -1;
    };
    if (sentePlayer != PLAYER_HUMAN) {
        SenteBookSlot = slotFor(0);
        if (SenteBookSlot >= 0) {
            // A sente book's root is the own node of its first move.
            BookSideNode[0] = BookPtr->slots[SenteBookSlot].root;
            if (BookSideNode[0] != kBookNil) BookSideLink[0] = BookNodeAt(BookSideNode[0])->w0;
        }
    }
    if (gotePlayer != PLAYER_HUMAN) {
        GoteBookSlot = slotFor(-1);
        // A gote book's root is the list of sente's first moves.
        if (GoteBookSlot >= 0) BookSideLink[1] = BookPtr->slots[GoteBookSlot].root;
    }

    const auto facesOutside = [](PlayerType p) { return p == PLAYER_HUMAN || p == PLAYER_LINK; };
    const bool learn = (SenteBookSlot >= 0 && facesOutside(gotePlayer)) ||
                       (GoteBookSlot >= 0 && facesOutside(sentePlayer));
    return SetBookLearning(learn ? 1 : 0);
}

int BookMoveFits(const Move* m) {
    const bool gote = SideToMove != kSenteToMove;
    if (!IsBoardSquare(m->to)) return 0;
    if (IsDropCode(m->from)) {
        if (m->piece < kRook || m->piece > kPawn) return 0;
        if (m->from != DropCode(m->piece, gote)) return 0;
        if (m->captured != kNoCapture) return 0;
    } else {
        if (!IsBoardSquare(m->from)) return 0;
        const Piece onFrom = CurrentPos.board[m->from];
        if (onFrom != WithoutPromoteFlag(m->piece)) return 0;
        if (m->captured != CurrentPos.board[m->to]) return 0;
        const int rule = gote ? GotePromotionRule(m->from, m->to, onFrom)
                              : SentePromotionRule(m->from, m->to, onFrom);
        if (PromotesNow(m->piece) ? rule == 0 : rule == -1) return 0;
    }
    return ReceivedMoveFault(gote, m) == 0 ? 1 : 0;
}

int GetBookTreeMove(Move* out) {
    const int s = SideIndex(SideToMove);
    const int slot = SlotOfSide(s);
    if (slot < 0 || !BookPtr) return 0;
    BookCursor = BookSideNode[s];
    BookCursorLink = BookSideLink[s];
    BookRootLink = &BookPtr->slots[slot].root;

    bool found = true;
    if (MoveNumber > 0) {
        const BookLink answered = FindChildByMove(&RecordPtr[MoveNumber].move, BookCursorLink);
        if (answered != kBookNil)
            BookCursor = BookNodeAt(answered)->w2;
        else
            found = false;
    }
    if (!found || BookCursor == kBookNil) {
        // While learning, the side stays where it is so that its own move is entered here.
        if (!BookLearning) BookSideNode[s] = BookSideLink[s] = kBookNil;
        return 0;
    }

    LoadCursorNode(BookCursor);
    if (!BookMoveFits(&BookNodeBuf.move)) {
        // The line is stored at a place it does not belong to; played, it would corrupt the
        // position, and learned on, it would hang the game's moves from the wrong node.
        LeaveBooks();
        return 0;
    }
    *out = BookNodeBuf.move;
    BookCursorLink = BookNodeBuf.w0;
    BookSideNode[s] = BookCursor;
    BookSideLink[s] = BookCursorLink;
    return 1;
}

int LearnBookMove(const Move* m) {
    if (!BookLearning || !BookPtr) return 0;
    const int s = SideIndex(SideToMove);
    const int slot = SlotOfSide(s);
    if (slot < 0) return 0;
    BookRootLink = &BookPtr->slots[slot].root;
    BookCursor = BookSideNode[s];
    BookCursorLink = BookSideLink[s];

    // The opponent's move and its reply go in together or not at all: every reader follows an
    // opponent node to its reply without a test.
    const bool withOpponent = MoveNumber > 0;
    BookLink first, second;
    const bool room = withOpponent ? FindFreeNodePair(&first, &second) : FindFreeNode() != 0;
    if (!room) {
        LeaveBooks();
        return 0;
    }

    if (withOpponent) {
        BookNodeBuf2.move = RecordPtr[MoveNumber].move;
        AppendChildNode(BookCursorLink);  // BookCursorLink: the new opponent node
    }
    BookNodeBuf = BookNode{kBookNil, *m, BookCursor, BookCursorLink};
    const BookLink own = NewBookNode();
    BookCursor = own;
    if (MoveNumber == 0)
        *BookRootLink = own;  // a sente book's first move
    else if (MoveNumber == 1)
        *BookRootLink = FirstSiblingOf(BookCursorLink);  // a gote book's root list
    if (BookCursorLink != kBookNil) BookNodeAt(BookCursorLink)->w2 = own;

    BookSideNode[s] = own;
    BookSideLink[s] = kBookNil;
    return 1;
}

void RestoreBookCursor() {
    if (!BookLearning || !BookPtr) return;
    // After two plies the person is to move again: the side back in its book is the other one.
    const int c = SideToMove == kSenteToMove ? 1 : 0;
    if (SlotOfSide(c) < 0 || BookSideNode[c] == kBookNil) return;

    // The place before the side's last book move: the own node two plies earlier with its
    // replies, or, when that move was a gote book's first, the root list it answered.
    LoadCursorNode(BookSideNode[c]);
    const BookLink previous = BookNodeBuf.w2;
    const BookLink answered = BookNodeBuf.w3;
    BookSideNode[c] = previous;
    if (previous != kBookNil) {
        LoadCursorNode(previous);
        BookSideLink[c] = BookNodeBuf.w0;
    } else {
        BookSideLink[c] = answered;
    }
    BookCursor = BookSideNode[c];
    BookCursorLink = BookSideLink[c];
}
