/*
 * Fills the board array directly, ten cells to a rank, for the two starting positions. Cells whose
 * number is a multiple of ten are off the board, and a null piece box is skipped.
 */
#include "app/core/setups.h"

#include <algorithm>

void BuildEvenGame(GamePos& pos, uint8_t* pieceBox) {
    pos.board.fill(kOffBoard);
    // Cells 21 to 50 hold gote's three ranks; kOffBoard bytes are passed over, as adding kGoteBit
    // would spoil the border value.
    for (int i = 0; i < 30; ++i) {
        const uint8_t v = EvenStartRows[i];
        if (v == kEmpty)
            pos.board[21 + i] = kEmpty;
        else if (v != kOffBoard)
            pos.board[21 + i] = static_cast<Piece>(v + kGoteBit);
    }
    for (int s = 51; s <= 79; ++s)
        if (s % 10 != 0) pos.board[s] = kEmpty;
    // Sente's ranks are gote's turned: 1九 gets the lance of the first byte, 2八 the rook.
    for (int i = 0; i <= 28; ++i) pos.board[109 - i] = EvenStartRows[i];
    pos.hands.fill(0);
    if (pieceBox) std::fill(pieceBox, pieceBox + kPieceBoxKinds, uint8_t{0});
}

void BuildMateProblem(GamePos& pos, uint8_t* pieceBox) {
    static constexpr uint8_t kGoteHand[8] = {0, 2, 2, 4, 4, 4, 4, 18};
    for (int k = 1; k <= 7; ++k) {
        pos.hands[HandIndex(k, true)] = kGoteHand[k];
        pos.hands[HandIndex(k, false)] = 0;
    }
    if (pieceBox) {
        std::fill(pieceBox, pieceBox + kPieceBoxKinds, uint8_t{0});
        pieceBox[kKing] = 1;
    }
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (s % 10 != 0) pos.board[s] = kEmpty;
    // Set after the squares are emptied, or the king would be wiped.
    pos.board[MakeSquare(5, 1)] = kGoteKing;
}
