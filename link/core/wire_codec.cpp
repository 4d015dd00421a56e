#include "link/core/wire_codec.h"

#include "link/link_state.h"
#include "rules/move_rules.h"

namespace {

constexpr int kPieceNames = static_cast<int>(sizeof(LinkPieceKinds));

// The letters' row, or -1.
int FindLetters(uint8_t a, uint8_t b) {
    for (int i = 0; i < kPieceNames; ++i)
        if (LinkPieceLetters[2 * i] == a && LinkPieceLetters[2 * i + 1] == b) return i;
    return -1;
}

void PutSquare(int s, uint8_t* out) {
    if (IsDropCode(s)) {
        out[0] = out[1] = '0';
        return;
    }
    out[0] = uint8_t('0' + (9 - (s - 21) % 10));
    out[1] = uint8_t('0' + ((s - 21) / 10 + 1));
}

// 10 x (rank + 2) - file for two digits; the cells this gives all lie inside the board array,
// on the board or on its off-board frame.
int SquareOf(uint8_t file, uint8_t rank) {
    return 10 * ((rank - '0') + 2) - (file - '0');
}

bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

}  // namespace

MoveLine EncodeMoveLine(const Move& m, bool senteMoved) {
    MoveLine line{};
    line[0] = senteMoved ? '+' : '-';
    PutSquare(m.from, &line[1]);
    PutSquare(m.to, &line[3]);
    // The piece as it stands after the move, without its side.
    const Piece standing = PromotesNow(m.piece) ? PromotedPiece(m.piece) : m.piece;
    const int kind = Kind(standing);
    int row = -1;
    for (int i = 0; i < kPieceNames && row < 0; ++i)
        if (LinkPieceKinds[i] == kind) row = i;
    const char* letters = row >= 0 ? &LinkPieceLetters[2 * row] : "NG";
    line[5] = uint8_t(letters[0]);
    line[6] = uint8_t(letters[1]);
    line[7] = '\n';
    return line;
}

int DecodeMoveLine(const uint8_t* line, const GamePos& pos, SideWord side, Move* out) {
    const bool gote = side != kSenteToMove;
    if (line[0] != (gote ? '-' : '+')) return 0;
    for (int i = 1; i <= 4; ++i)
        if (!IsDigit(line[i])) return 0;
    const int row = FindLetters(line[5], line[6]);
    if (row < 0) return 0;
    const int kind = LinkPieceKinds[row];
    const int to = SquareOf(line[3], line[4]);

    Move m{};
    m.to = uint8_t(to);
    m.captured = pos.board[to];

    if (line[1] == '0' && line[2] == '0') {
        // A drop names the unpromoted kind, held in the mover's hand; it is recorded with the
        // bare kind whichever side drops.
        if (kind < kRook || kind > kPawn) return 0;
        if (pos.hands[HandIndex(kind, gote)] == 0) return 0;
        m.from = uint8_t((gote ? kGoteDropBase : kSenteDropBase) + kind);
        m.piece = uint8_t(kind);
        *out = m;
        return 1;
    }

    const int from = SquareOf(line[1], line[2]);
    const int named = kind | (gote ? kGoteBit : 0);
    const int standing = pos.board[from];
    if ((standing & ~kPromotedBit) != (named & ~kPromotedBit)) return 0;
    m.from = uint8_t(from);
    const bool promotes = standing != named;
    m.piece = promotes ? uint8_t((named & ~kPromotedBit) | kPromoteFlag) : uint8_t(named);

    // A genuine partner promotes only where the rule allows it and always where it must.
    const int rule =
        gote ? GotePromotionRule(from, to, standing) : SentePromotionRule(from, to, standing);
    if (promotes && rule == 0) return 0;
    if (!promotes && rule == -1) return 0;
    *out = m;
    return 1;
}
