// Positions for the rules' tests, written as board diagrams (fixtures/positions.h), and the
// helpers that put them in place.
#pragma once
#include <initializer_list>
#include <string_view>

#include "fixtures/positions.h"
#include "rules/position.h"

namespace rulestest {

// Sets CurrentPos to a diagram, with optional hands, and returns it.
inline GamePos& SetPos(std::string_view diagram, const Hands& hands = Hands{}) {
    CurrentPos = ParseDiagram(diagram);
    CurrentPos.hands = hands;
    return CurrentPos;
}

// An empty board with the given cells set: {square, piece} pairs.
struct Cell {
    int square;
    int piece;
};
inline GamePos PosWith(std::initializer_list<Cell> cells, const Hands& hands = Hands{}) {
    GamePos pos = EmptyPos();
    for (const Cell& c : cells) pos.board[c.square] = Piece(c.piece);
    pos.hands = hands;
    return pos;
}

// Square of file f, rank r (9一 is Sq(9, 1) = 21).
constexpr uint8_t Sq(int file, int rank) {
    return MakeSquare(file, rank);
}

}  // namespace rulestest
