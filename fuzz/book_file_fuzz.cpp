// The opening-book file as the view reads it, then everything the game does with the book it took
// over: the formation look-ups of the search in both frames, walks of every move tree with the
// tree primitives, clearing every slot, and the file image of the result, read back.
//
// Inputs are files. An input that starts with the banner is the file itself; any other is the
// file's contents after the banner (so that mutations reach the image). Either is padded with
// zero bytes, or cut, to the file's length: a zero-filled image is the empty book that a failed
// read leaves, so a seed may stop after its last byte that is not 0.
#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/book_file.h"
#include "book/book_tree.h"
#include "book/formations.h"
#include "fuzz/fuzz_check.h"
#include "rules/position.h"

namespace {

constexpr size_t kRootOffset = kBookHeaderBytes + offsetof(BookSlot, root);

bool StartsWithBanner(std::string_view bytes) {
    return bytes.size() >= kBookBannerBytes &&
           std::memcmp(bytes.data(), kBookBanner, kBookBannerBytes) == 0;
}

// The input as a whole file, in a buffer kept from run to run.
const std::string& WholeFile(std::string_view input) {
    static std::string file;
    file.clear();
    if (!StartsWithBanner(input)) file.assign(kBookBanner, kBookBannerBytes);
    file.append(input.substr(0, kBookFileBytes - file.size()));
    file.resize(kBookFileBytes, '\0');
    return file;
}

const BookArea& EmptyBook() {
    static const BookArea empty = [] {
        MakeEmptyBook();
        return *BookPtr;
    }();
    return empty;
}

bool SameArea(const BookArea& a, const BookArea& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The save right after a load gives the file back byte for byte, but for a root link of 0 (a book
// saved after a failed read), which is read as nil.
bool SavedAsRead(const std::string& file) {
    const std::string saved = BookFileImage(0);
    if (saved.size() != file.size()) return false;
    for (int n = 0; n < kBookSlots; ++n) {
        const size_t at = kRootOffset + sizeof(BookSlot) * size_t(n);
        if (std::memcmp(file.data() + at, "\0\0\0\0", 4) == 0 &&
            std::memcmp(saved.data() + at, "\x0F\xFF\xFF\xFF", 4) == 0)
            continue;
        if (std::memcmp(file.data() + at, saved.data() + at, 4) != 0) return false;
    }
    // Everything but the root links, compared in the pieces between them.
    size_t from = 0;
    for (int n = 0; n <= kBookSlots; ++n) {
        const size_t to = n < kBookSlots ? kRootOffset + sizeof(BookSlot) * size_t(n) : file.size();
        if (std::memcmp(file.data() + from, saved.data() + from, to - from) != 0) return false;
        from = to + 4;
    }
    return true;
}

bool IsPieceCode(Piece c) {
    const Piece k = c & ~kGoteBit;
    return k <= kPawn || k == kDragon || k == kHorse || (k >= kPromotedSilver && k <= kTokin);
}

// The board on which a formation entry's cells are the book side's pieces, when the cells can be
// a formation at all: off-board cells where the board has them, and pieces of one side only.
// *side is 0 for sente's pieces, 1 for gote's, -1 for a formation without pieces.
bool BoardOfEntry(const FormationEntry& entry, GamePos* pos, int* side) {
    *side = -1;
    for (int s = 0; s < kBoardCells; ++s) pos->board[s] = IsBoardSquare(s) ? kEmpty : kOffBoard;
    for (int i = 0; i < kFormationCells; ++i) {
        const int s = kFirstSquare + i;
        const Piece c = entry.cells[i];
        if (!IsBoardSquare(s)) {
            if (c != kOffBoard) return false;
            continue;
        }
        if (c == kEmpty) continue;
        if (!IsPieceCode(c)) return false;
        const int cellSide = IsGotePiece(c) ? 1 : 0;
        if (*side >= 0 && cellSide != *side) return false;
        *side = cellSide;
        pos->board[s] = c;
    }
    pos->hands.fill(1);
    pos->hands[0] = pos->hands[1] = 0;  // no kings in hand
    return true;
}

// A formation move as the engine takes it: a move of gote on the engine-frame position.
void CheckEngineMove(const Move& m) {
    const Board& b = CurrentPos.board;
    FUZZ_CHECK(IsBoardSquare(m.to));
    FUZZ_CHECK(m.captured == b[m.to]);
    if (IsDropCode(m.from)) {
        FUZZ_CHECK(IsGoteDropCode(m.from));
        const int kind = m.from - kGoteDropBase;
        FUZZ_CHECK(kind >= kRook && kind <= kPawn && m.piece == (kGoteBit | kind));
        FUZZ_CHECK(CurrentPos.hands[HandIndex(kind, true)] > 0 && b[m.to] == kEmpty);
        return;
    }
    FUZZ_CHECK(IsBoardSquare(m.from));
    const Piece mover = b[m.from];
    FUZZ_CHECK(IsGotePiece(mover) && IsPieceCode(mover) && mover == (m.piece & ~kPromoteFlag));
    FUZZ_CHECK(b[m.to] != kOffBoard && !IsGotePiece(b[m.to]));
    if (m.piece & kPromoteFlag)
        FUZZ_CHECK(!(mover & kPromotedBit) && BaseKind(mover) != kKing && BaseKind(mover) != kGold);
}

// The search's look-up, with the position in the engine's frame: turned when sente is to move.
void LookUp(int slot, const GamePos& gameFrame, bool senteToMove) {
    CurrentPos = gameFrame;
    SideToMove = senteToMove ? kSenteToMove : kGoteToMove;
    SenteBookSlot = senteToMove ? slot : -1;
    GoteBookSlot = senteToMove ? -1 : slot;
    if (senteToMove) RotatePosition();
    const GamePos before = CurrentPos;
    Move out{};
    const int found = GetFormationMove(&out);
    FUZZ_CHECK(std::memcmp(&CurrentPos, &before, sizeof before) == 0);
    if (found == 1) CheckEngineMove(out);
    FUZZ_CHECK(found == 0 || found == 1);
}

void LookUpFormations() {
    for (int n = 0; n < kBookSlots; ++n) {
        for (const FormationEntry& entry : BookPtr->slots[n].formations) {
            if (entry.move.from == 0) continue;
            GamePos pos;
            int side;
            if (!BoardOfEntry(entry, &pos, &side)) continue;
            if (side != 1) LookUp(n, pos, true);
            if (side != 0) LookUp(n, pos, false);
        }
    }
}

// Walks every tree with the primitives the game follows it with; marks each node reached.
class TreeWalk {
public:
    std::vector<uint8_t> reached = std::vector<uint8_t>(kBookNodes, 0);

    void Slot(int n) {
        BookSlot& slot = BookPtr->slots[n];
        BookRootLink = &slot.root;
        if (slot.root == kBookNil) return;
        if (GetSlotKind(n) == 0)
            own_.push_back(slot.root);
        else
            List(slot.root, kBookNil);
        while (!own_.empty()) {
            BookLink o = own_.back();
            own_.pop_back();
            Own(o);
        }
    }

private:
    void Reach(BookLink link) {
        FUZZ_CHECK(IsNodeLink(link));
        FUZZ_CHECK(!reached[NodeIndex(link)]);  // a tree, no node twice
        reached[NodeIndex(link)] = 1;
    }

    void Own(BookLink o) {
        Reach(o);
        const BookLink leaf = FindSubtreeLeaf(o);
        FUZZ_CHECK(IsNodeLink(leaf) && BookNodeAt(leaf)->w0 == kBookNil);
        if (BookNodeAt(o)->w0 != kBookNil) List(BookNodeAt(o)->w0, o);
    }

    void List(BookLink first, BookLink parent) {
        FUZZ_CHECK(FirstSiblingOf(first) == first);
        FUZZ_CHECK(BookNodeAt(LastSiblingOf(first))->w3 == kBookNil);
        for (BookLink p = first; p != kBookNil; p = BookNodeAt(p)->w3) {
            Reach(p);
            FUZZ_CHECK(FirstSiblingOf(p) == first && ParentOfNode(p) == parent);
            const Move m = BookNodeAt(p)->move;
            const BookLink hit = FindChildByMove(&m, p);
            FUZZ_CHECK(hit != kBookNil && BookNodeAt(hit)->move == m);
            FUZZ_CHECK(BookNodeAt(p)->w2 != kBookNil);
            own_.push_back(BookNodeAt(p)->w2);
        }
    }

    std::vector<BookLink> own_;
};

void ClearEverySlot(const std::vector<uint8_t>& reached) {
    static BookArea before;
    before = *BookPtr;
    for (int n = 0; n < kBookSlots; ++n) {
        const int kind = GetSlotKind(n);
        BookEditSlot = n;
        BookChoice[0] = BookChoice[1] = n;
        ClearBookSlot();
        const BookSlot& slot = BookPtr->slots[n];
        FUZZ_CHECK(GetSlotKind(n) == 1 && slot.root == kBookNil);
        FUZZ_CHECK(std::strcmp(slot.name, kUnregisteredSlotName) == 0);
        static const FormationEntry kFree{};
        for (const FormationEntry& e : slot.formations)
            FUZZ_CHECK(std::memcmp(&e, &kFree, sizeof e) == 0);
        FUZZ_CHECK(BookChoice[kind == 0 ? 0 : 1] == -1 && BookChoice[kind == 0 ? 1 : 0] == n);
    }
    // The trees are gone; a node no tree reached is left as it was.
    for (int k = 0; k < kBookNodes; ++k)
        FUZZ_CHECK(reached[k] ? BookPtr->nodes[k] == BookNode{}
                              : BookPtr->nodes[k] == before.nodes[k]);
}

void ResetBookState() {
    BookDirty = 0;
    BookEditSlot = 0;
    BookSide = 0;
    SenteBookSlot = GoteBookSlot = -1;
    BookChoice[0] = BookChoice[1] = -1;
    BookCursor = BookCursorLink = kBookNil;
    BookRootLink = nullptr;
}

// Takes the bytes over; on refusal the book must be the empty book.
bool TakeOver(std::string_view bytes) {
    BookFileResult r = TakeOverBookFile(bytes);
    FUZZ_CHECK(r.result == 1 ? r.messages.empty() : r.messages.size() == 1);
    if (r.result != 1) FUZZ_CHECK(SameArea(*BookPtr, EmptyBook()));
    return r.result == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = AllocateBookArea() && (EmptyBook(), true);
    FUZZ_CHECK(ready);
    ResetBookState();
    const std::string_view input = fuzz::Bytes(data, size);

    // The bytes as they stand, unless they are a whole file already: short files, banners, flags.
    if (!(StartsWithBanner(input) && input.size() >= kBookFileBytes)) TakeOver(input);

    const std::string& file = WholeFile(input);
    if (!TakeOver(file)) return 0;
    FUZZ_CHECK(SavedAsRead(file));

    LookUpFormations();
    TreeWalk walk;
    for (int n = 0; n < kBookSlots; ++n) walk.Slot(n);
    ClearEverySlot(walk.reached);

    // What is saved now reads back as the book in memory.
    static BookArea cleared;
    cleared = *BookPtr;
    FUZZ_CHECK(TakeOver(BookFileImage(0)));
    FUZZ_CHECK(SameArea(*BookPtr, cleared));
    return 0;
}
