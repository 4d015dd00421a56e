// Positions for the rules' tests, written as board diagrams.
//
// A diagram is nine ranks (一 at the top) of nine tokens each (file 9 on the left), separated by
// white space: "." an empty square, K R B G S N L P a sente piece, lower case a gote piece, a
// leading "+" a promoted one ("+R" a sente dragon, "+p" a gote tokin).
#pragma once
#include <cctype>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rules/position.h"

namespace rulestest {

inline GamePos EmptyPos() {
    GamePos pos;
    pos.board.fill(kOffBoard);
    pos.hands.fill(0);
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (IsBoardSquare(s)) pos.board[s] = kEmpty;
    return pos;
}

inline Piece PieceFromToken(std::string_view tok) {
    bool promoted = false;
    if (!tok.empty() && tok[0] == '+') {
        promoted = true;
        tok.remove_prefix(1);
    }
    if (tok.size() != 1) throw std::invalid_argument("bad diagram token");
    const char c = tok[0];
    static const std::string_view kKinds = "KRBGSNLP";
    const size_t kind = kKinds.find(char(std::toupper(static_cast<unsigned char>(c))));
    if (kind == std::string_view::npos) throw std::invalid_argument("bad diagram token");
    Piece p = Piece(kind);
    if (promoted) p |= kPromotedBit;
    if (std::islower(static_cast<unsigned char>(c))) p |= kGoteBit;
    return p;
}

inline GamePos ParseDiagram(std::string_view text) {
    GamePos pos = EmptyPos();
    std::vector<std::string> tokens;
    std::string cur;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!cur.empty()) tokens.push_back(cur), cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) tokens.push_back(cur);
    if (tokens.size() != 81) throw std::invalid_argument("a diagram has 81 squares");
    for (int i = 0; i < 81; ++i) {
        const int rank = i / 9 + 1, file = 9 - i % 9;
        if (tokens[i] != ".") pos.board[MakeSquare(file, rank)] = PieceFromToken(tokens[i]);
    }
    return pos;
}

// The even-game start, built independently of the code under test.
inline GamePos EvenStartPos() {
    return ParseDiagram(
        "l n s g k g s n l"
        " . r . . . . . b ."
        " p p p p p p p p p"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " P P P P P P P P P"
        " . B . . . . . R ."
        " L N S G K G S N L");
}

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
