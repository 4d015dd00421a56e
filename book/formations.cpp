#include "book/formations.h"

#include <cstdio>
#include <cstring>

#include "app/core/notation.h"
#include "book/book_file.h"
#include "book/book_tree.h"
#include "rules/move_rules.h"
#include "rules/position.h"

namespace {

BookSlot* EditSlot() {
    if (!BookPtr || BookEditSlot < 0 || BookEditSlot >= kBookSlots) return nullptr;
    return &BookPtr->slots[BookEditSlot];
}

// The board of CurrentPos as BookSide sees it: its own pieces as they stand, the other side's
// squares empty.
void FormationOfBoard(Piece cells[kFormationCells]) {
    const bool gote = BookSide != 0;
    for (int i = 0; i < kFormationCells; ++i) {
        Piece c = CurrentPos.board[kFirstSquare + i];
        cells[i] = (c == kEmpty || c == kOffBoard || IsGotePiece(c) == gote) ? c : kEmpty;
    }
}

// Whether the piece on `from` reaches `to` on CurrentPos: a step piece by one step, a sliding
// piece over empty squares only, a knight by its jump.
bool PieceReaches(Square from, Piece piece, Square to) {
    DestinationList list;
    ListPieceDestinations(from, piece, list.data());
    for (int i = 0; list[i] != 0; ++i)
        if (list[i] == to) return true;
    return false;
}

}  // namespace

int GetSlotKind(int n) {
    if (!BookPtr || n < 0 || n >= kBookSlots) return 1;
    return SlotKindOfName(BookPtr->slots[n].name);
}

int FindFreeFormation() {
    const BookSlot* slot = EditSlot();
    if (!slot) return -1;
    for (int e = 0; e < kFormationsPerSlot; ++e)
        if (slot->formations[e].move.from == 0) return e;
    return -1;
}

int CountFreeFormations() {
    const BookSlot* slot = EditSlot();
    if (!slot) return 0;
    int n = 0;
    for (const FormationEntry& entry : slot->formations) n += entry.move.from == 0;
    return n;
}

int FindFormation() {
    const BookSlot* slot = EditSlot();
    if (!slot) return -1;
    Piece cells[kFormationCells];
    FormationOfBoard(cells);
    // A free entry never matches: its cells are 0 where every board has off-board cells.
    for (int e = 0; e < kFormationsPerSlot; ++e)
        if (std::memcmp(slot->formations[e].cells, cells, kFormationCells) == 0) return e;
    return -1;
}

void StoreFormation(int e, const Move* m) {
    BookSlot* slot = EditSlot();
    if (!slot || e < 0 || e >= kFormationsPerSlot) return;
    FormationOfBoard(slot->formations[e].cells);
    slot->formations[e].move = *m;
}

int GetFormationMove(Move* out) {
    const bool senteToMove = SideToMove == kSenteToMove;
    const int32_t slot = senteToMove ? SenteBookSlot : GoteBookSlot;
    if (slot < 0 || slot >= kBookSlots || !BookPtr) return 0;

    // The formations are stored in the game's frame.
    if (senteToMove) RotatePosition();
    BookSide = senteToMove ? 0 : 0xFFFF;
    BookEditSlot = slot;
    const int e = FindFormation();
    if (senteToMove) RotatePosition();
    if (e < 0) return 0;

    // The stored move comes from the file: it must be a move of the side to move at all.
    const Move stored = BookPtr->slots[slot].formations[e].move;
    uint8_t from = stored.from, piece = stored.piece, to = stored.to;
    if (!IsBoardSquare(to)) return 0;
    const bool drop = IsDropCode(from);
    int dropKind = 0;
    if (drop) {
        const int base = senteToMove ? kSenteDropBase : kGoteDropBase;
        dropKind = from - base;
        if (dropKind < kRook || dropKind > kPawn || (piece & ~kGoteBit) != dropKind) return 0;
    } else if (!IsBoardSquare(from)) {
        return 0;
    }

    // Into the engine's frame, where the computer is gote.
    if (senteToMove) {
        from = RotateSquare(from);
        to = RotateSquare(to);
        if (!drop) piece ^= kGoteBit;
    }
    if (drop) piece = GotePiece(dropKind);

    const Board& board = CurrentPos.board;
    const Piece captured = board[to];
    if (drop) {
        if (CurrentPos.hands[HandIndex(dropKind, true)] == 0 || captured != kEmpty) return 0;
    } else {
        const Piece mover = board[from];
        // Compared without the promotion flag, so that a stored promoting move can match.
        if (!IsGotePiece(mover) || mover != WithoutPromoteFlag(piece)) return 0;
        if (IsGotePiece(captured) || captured == kOffBoard) return 0;
        // A promotion flag on a king, a gold or a promoted piece would put a code that is no
        // piece on the board.
        if (PromotesNow(piece) &&
            (IsPromoted(mover) || BaseKind(mover) == kKing || BaseKind(mover) == kGold))
            return 0;
        if (!PieceReaches(from, mover, to)) return 0;
    }
    *out = Move{from, piece, to, captured};
    return 1;
}

void ClearBookSlot() {
    BookSlot* slot = EditSlot();
    if (!slot) return;
    const int n = BookEditSlot;
    const int kind = GetSlotKind(n);
    BookRootLink = &slot->root;
    if (kind == 0) {
        if (slot->root != kBookNil) FreeBookSubtree(slot->root);
    } else {
        // A root list: from its last node back to its first, each node goes with its reply.
        BookLink node = LastSiblingOf(slot->root);
        for (int guard = 0; node != kBookNil && guard < kBookNodes; ++guard) {
            const BookLink back = BookNodeAt(node)->w0;
            const BookLink reply = BookNodeAt(node)->w2;
            if (reply != kBookNil)
                FreeBookSubtree(reply);
            else
                *BookNodeAt(node) = BookNode{};  // a node without its pair is no tree
            node = back;
        }
    }
    std::memset(slot->formations, 0, sizeof slot->formations);
    slot->root = kBookNil;
    std::memset(slot->name, 0, kSlotNameBytes);
    std::memcpy(slot->name, kUnregisteredSlotName, sizeof kUnregisteredSlotName);
    int32_t& choice = BookChoice[kind == 0 ? 0 : 1];
    if (choice == n) choice = -1;
}

int ShowFormationsLeft() {
    if (BookStatusHook) BookStatusHook(SideToMove == kSenteToMove ? "1先手番です" : "1後手番です");
    const int left = CountFreeFormations();
    char text[40];
    std::snprintf(text, sizeof text, "2残り%d手です。", left);
    if (BookStatusHook) BookStatusHook(text);
    return left;
}

void RegisterFormationMove(const Move* m) {
    UndoMove(m);
    if (FindFormation() < 0) {
        const int e = FindFreeFormation();
        if (e >= 0) StoreFormation(e, m);
    }
    ApplyMove(m);
}

namespace {

// A square's file digit and rank kanji.
char* PutSquare(char* p, int square) {
    const int index = square - kFirstSquare;
    const uint8_t* digit = FileDigits[8 - index % 10];  // index 0 is file 9
    const uint8_t* rank = RankKanji[index / 10];
    *p++ = char(digit[0]);
    *p++ = char(digit[1]);
    *p++ = char(rank[0]);
    *p++ = char(rank[1]);
    return p;
}

bool IsDropOfAKind(int from) {
    if (!IsDropCode(from)) return false;
    const int base = IsGoteDropCode(from) ? kGoteDropBase : kSenteDropBase;
    return from - base >= kRook && from - base <= kPawn;
}

}  // namespace

const char* FormatBookMove(const Move* m) {
    // Four bytes of destination, at most four of piece name, six of origin: 14 and the NUL.
    static char text[16];
    std::memset(text, 0, sizeof text);
    if (!IsBoardSquare(m->to) || !(IsBoardSquare(m->from) || IsDropOfAKind(m->from))) return text;
    char* p = PutSquare(text, m->to);
    p = AppendPieceName(m->piece, p);
    if (IsDropCode(m->from)) {
        std::memcpy(p, "\x91\xc5", 2);  // 打
    } else if (PromotesNow(m->piece)) {
        std::memcpy(p, "\x90\xac", 2);  // 成
    } else {
        *p++ = '(';
        p = PutSquare(p, m->from);
        *p = ')';
    }
    return text;
}

int DialogSlotKind(int n) {
    switch (GetSlotKind(n)) {
        case 0:
            return 0;
        case -1:
            return 1;
        default:
            return -1;
    }
}

std::string SlotDisplayName(int n) {
    const int kind = DialogSlotKind(n);
    if (kind < 0) return {};
    std::string name = SlotName(n);
    name.replace(0, 2, kind == 0 ? "\x81\xa3" : "\x81\xa2");  // ▲ or △
    return name;
}
