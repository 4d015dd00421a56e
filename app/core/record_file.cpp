// Record files: the checks of a file from outside, the newer form's writer and the take-over.
#include "app/core/record_file.h"

#include <algorithm>
#include <cstring>

#include "rules/position.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Bytes.

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
int32_t Le32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}
void PutLe16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t* p, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A text field closed: its last byte a NUL and everything after the first NUL zero.
void CloseTextField(char* field, size_t size) {
    field[size - 1] = 0;
    const size_t used = strnlen(field, size);
    std::memset(field + used, 0, size - used);
}

// "hh:mm:ss" with minutes and seconds up to 59.
bool IsClockText(const char* t) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!digit(t[i])) return false;
    return t[2] == ':' && t[5] == ':' && t[3] <= '5' && t[6] <= '5';
}

void CloseEntry(RecordEntry& e) {
    if (!IsClockText(e.clock)) std::memcpy(e.clock, "00:00:00", 8);
    std::memset(e.clock + 8, 0, sizeof e.clock - 8);
    CloseTextField(e.notation, sizeof e.notation);
}

// ---------------------------------------------------------------------------------------------
// Codes.

// A piece as it can stand on a board square: kind 0 to 7, promoted rook to pawn, either side.
bool IsPieceCode(uint8_t p) {
    return p < 32 && Kind(p) != kEmpty && Kind(p) != kOffBoard;
}

bool CellsAreSound(const Board& b) {
    for (int s = 0; s < kBoardCells; ++s) {
        if (IsBoardSquare(s) ? b[s] != kEmpty && !IsPieceCode(b[s]) : b[s] != kOffBoard)
            return false;
    }
    return true;
}

// No kind more often on the board and in the hands (pairs 1 to 7) than the full set has.
bool WithinFullSet(const GamePos& pos) {
    int count[8] = {};
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (IsBoardSquare(s) && pos.board[s] != kEmpty) ++count[BaseKind(pos.board[s])];
    for (int k = 1; k < 8; ++k)
        count[k] += pos.hands[HandIndex(k, false)] + pos.hands[HandIndex(k, true)];
    for (int k = 0; k < 8; ++k)
        if (count[k] > kFullSet[k]) return false;
    return true;
}

// What a move of the record puts on its destination, as ApplyMove does.
Piece PlacedPiece(const Move& m) {
    if (IsDropCode(m.from)) return IsGoteDropCode(m.from) ? GotePiece(m.piece) : m.piece;
    return PromotesNow(m.piece) ? PromotedPiece(m.piece) : m.piece;
}

bool MoverIsGote(const Move& m) {
    return IsDropCode(m.from) ? IsGoteDropCode(m.from) : IsGotePiece(WithoutPromoteFlag(m.piece));
}

// The codes of a recorded move: a board square or a drop code of kind 1 to 7 as origin, a board
// square as destination, a piece that can make the move (promoting only when it can promote,
// a drop's bare kind matching its code), and nothing or a piece of the other side but the king
// as the capture (a drop captures nothing).
bool IsSoundMove(const Move& m) {
    if (!IsBoardSquare(m.to)) return false;
    if (IsDropCode(m.from)) {
        const int kind = DropKind(m.from);
        return m.from == DropCode(kind, IsGoteDropCode(m.from)) && kind >= kRook && kind <= kPawn &&
               m.piece == kind && m.captured == kNoCapture;
    }
    if (!IsBoardSquare(m.from) || m.from == m.to) return false;
    const Piece piece = WithoutPromoteFlag(m.piece);
    if (!IsPieceCode(piece)) return false;
    if (PromotesNow(m.piece)) {
        const int kind = BaseKind(piece);
        if (IsPromoted(piece) || kind == kKing || kind == kGold) return false;
    }
    if (m.captured == kNoCapture) return true;
    return IsPieceCode(m.captured) && BaseKind(m.captured) != kKing &&
           IsGotePiece(m.captured) != MoverIsGote(m);
}

// The position on which a check runs UndoMove, put in place of CurrentPos for as long as it
// lives.
class ScratchPosition {
public:
    explicit ScratchPosition(const GamePos& pos) : saved_(CurrentPos) { CurrentPos = pos; }
    ~ScratchPosition() { CurrentPos = saved_; }
    ScratchPosition(const ScratchPosition&) = delete;
    ScratchPosition& operator=(const ScratchPosition&) = delete;

private:
    GamePos saved_;
};

// Takes the moves back from the last to the first on a copy of the stored position, each only
// when its piece stands on its destination, its origin square is free and its capture lies in
// the mover's hand: then playing them again from the start can only repeat what was recorded.
bool TakeBackChainHolds(const GamePos& position, const std::vector<RecordEntry>& entries) {
    ScratchPosition scratch(position);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Move& m = it->move;
        const Board& b = CurrentPos.board;
        if (b[m.to] != PlacedPiece(m)) return false;
        if (!IsDropCode(m.from) && b[m.from] != kEmpty) return false;
        if (m.captured != kNoCapture &&
            CurrentPos.hands[HandIndex(BaseKind(m.captured), MoverIsGote(m))] == 0)
            return false;
        UndoMove(&m);
    }
    return true;
}

}  // namespace

RecordFileFault DecodeRecordFile(std::string_view bytes, RecordFileContents* out) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const bool newer = bytes.substr(0, kRecordMagic.size()) == kRecordMagic;
    if (!newer && bytes.substr(0, kOldRecordMagic.size()) != kOldRecordMagic)
        return RecordFileFault::NotARecord;
    if (bytes.size() > kRecordFileMaxBytes) return RecordFileFault::TooLong;

    RecordFileContents c;
    const size_t headerBytes = newer ? sizeof(RecordFileHeader) : sizeof(OldRecordFileHeader);
    if (bytes.size() < headerBytes) return RecordFileFault::ShortHeader;
    size_t sideAt = offsetof(OldRecordFileHeader, side);
    if (newer) {
        std::memcpy(c.comment, p + offsetof(RecordFileHeader, comment), sizeof c.comment);
        CloseTextField(c.comment, sizeof c.comment);
        sideAt = offsetof(RecordFileHeader, side);
    }
    // The fields after the comment lie in the same order in both forms.
    const uint8_t* rest = p + sideAt;
    const size_t toSente =
        offsetof(RecordFileHeader, sentePlayer) - offsetof(RecordFileHeader, side);
    const size_t toGote = offsetof(RecordFileHeader, gotePlayer) - offsetof(RecordFileHeader, side);
    const size_t toPos = offsetof(RecordFileHeader, position) - offsetof(RecordFileHeader, side);

    const uint16_t side = Le16(rest);
    if (side != kSenteToMove && side != kGoteToMove) return RecordFileFault::BadSide;
    c.side = side;
    const std::optional<PlayerType> sente = PlayerTypeFromInt(Le32(rest + toSente));
    const std::optional<PlayerType> gote = PlayerTypeFromInt(Le32(rest + toGote));
    if (!sente || !gote) return RecordFileFault::BadPlayer;
    c.sentePlayer = *sente;
    c.gotePlayer = *gote;
    std::memcpy(&c.position, rest + toPos, sizeof c.position);
    if (!CellsAreSound(c.position.board)) return RecordFileFault::BadCell;
    c.position.hands[HandIndex(kKing, false)] = 0;
    c.position.hands[HandIndex(kKing, true)] = 0;
    if (!WithinFullSet(c.position)) return RecordFileFault::TooManyPieces;

    const size_t entryBytes = bytes.size() - headerBytes;
    if (entryBytes % sizeof(RecordEntry) != 0) return RecordFileFault::PartialEntry;
    const size_t count = entryBytes / sizeof(RecordEntry);
    if (count > kRecordMaxMoves) return RecordFileFault::TooManyEntries;
    c.entries.resize(count);
    if (count) std::memcpy(c.entries.data(), p + headerBytes, entryBytes);
    for (RecordEntry& e : c.entries) {
        if (!IsSoundMove(e.move)) return RecordFileFault::BadMove;
        CloseEntry(e);
    }
    if (!TakeBackChainHolds(c.position, c.entries)) return RecordFileFault::BrokenChain;
    *out = std::move(c);
    return RecordFileFault::None;
}

std::string EncodeRecordFile(const RecordFileContents& contents) {
    RecordFileHeader h{};
    std::memcpy(h.magic, kRecordMagic.data(), sizeof h.magic);
    char comment[kRecordCommentBytes];
    std::memcpy(comment, contents.comment, sizeof comment);
    CloseTextField(comment, sizeof comment);
    std::memcpy(h.comment, comment, sizeof h.comment);
    PutLe16(h.side, contents.side);
    PutLe32(h.sentePlayer, contents.sentePlayer);
    PutLe32(h.gotePlayer, contents.gotePlayer);
    std::memcpy(h.position, &contents.position, sizeof h.position);

    std::string file(reinterpret_cast<const char*>(&h), sizeof h);
    for (RecordEntry e : contents.entries) {
        CloseTextField(e.clock, sizeof e.clock);
        CloseTextField(e.notation, sizeof e.notation);
        file.append(reinterpret_cast<const char*>(&e), sizeof e);
    }
    return file;
}

RecordFileContents CollectRecordFile(PlayerType sentePlayer, PlayerType gotePlayer) {
    RecordFileContents c;
    std::memcpy(c.comment, RecordComment, sizeof c.comment);
    c.sentePlayer = sentePlayer;
    c.gotePlayer = gotePlayer;

    const int32_t savedNumber = MoveNumber;
    const SideWord savedSide = SideToMove;
    const GamePos savedPos = CurrentPos;
    while (MoveNumber < kRecordMaxMoves && RecordPtr[MoveNumber + 1].move.from != 0) {
        ++MoveNumber;
        ApplyMove(&RecordPtr[MoveNumber].move);
        SideToMove = SideWord(~SideToMove);
    }
    c.side = SideToMove;
    c.position = CurrentPos;
    c.entries.assign(RecordPtr + 1, RecordPtr + 1 + MoveNumber);
    MoveNumber = savedNumber;
    SideToMove = savedSide;
    CurrentPos = savedPos;
    return c;
}

void RecountPieceBox(const GamePos& pos, uint8_t* pieceBox) {
    for (int k = 0; k < 8; ++k) pieceBox[k] = kFullSet[k];
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (IsBoardSquare(s) && pos.board[s] != kEmpty) --pieceBox[BaseKind(pos.board[s])];
    for (int k = 1; k < 8; ++k)
        pieceBox[k] = static_cast<uint8_t>(pieceBox[k] - pos.hands[HandIndex(k, false)] -
                                           pos.hands[HandIndex(k, true)]);
}

void TakeOverRecordFile(const RecordFileContents& contents, uint8_t* pieceBox,
                        RecordScreen& screen) {
    std::memcpy(RecordComment, contents.comment, sizeof RecordComment);
    SideToMove = contents.side;
    CurrentPos = contents.position;

    const bool listShown = screen.ListShown();
    screen.HideList();
    screen.ClearList();
    MoveNumber = 0;
    for (const RecordEntry& e : contents.entries) {
        RecordPtr[++MoveNumber] = e;
        screen.AddListLine(std::string_view(e.notation, strnlen(e.notation, kNotationMaxBytes)));
    }
    if (listShown) screen.ShowList();
    RecordPtr[MoveNumber + 1].move.from = 0;

    RecountPieceBox(CurrentPos, pieceBox);
    screen.ClearLeftPanel();
    screen.RedrawAllCells();
    SideToMove = SideWord(~SideToMove);
    screen.DrawLastMovePanel();
    SideToMove = SideWord(~SideToMove);
}
