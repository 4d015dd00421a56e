// Moves and lines of the mate solver's tests written as text, without the test framework.
#pragma once
#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rules/mate_state.h"
#include "rules/position.h"
#include "tests/rules/fixtures.h"

// Moves print as "P*5二"-like ASCII: kind letter, origin file and rank (or "*" for a drop), "x"
// before a captured piece's square, "+" for a promotion; e.g. "S4231+" or "G*52".
inline std::string MoveText(const Move& m) {
    static const char* kLetters = "KRBGSNLP";
    if (m.from == 0) return "(end)";
    if (m.piece == PIECE_PLACEHOLDER) return "placeholder*" + std::to_string(m.to);
    std::string s;
    const Piece piece = WithoutPromoteFlag(m.piece);
    if (IsGotePiece(piece)) s += "g";
    if (IsPromoted(piece)) s += "+";
    s += kLetters[BaseKind(piece)];
    if (m.from >= 110) {
        s += "*";
    } else {
        s += std::to_string(SquareFile(m.from)) + std::to_string(SquareRank(m.from));
    }
    if (m.captured != kNoCapture) s += "x";
    s += std::to_string(SquareFile(m.to)) + std::to_string(SquareRank(m.to));
    if (PromotesNow(m.piece)) s += "+";
    return s;
}
inline void PrintTo(const Move& m, std::ostream* os) {
    *os << MoveText(m);
}
inline void PrintTo(const MateMove& m, std::ostream* os) {
    *os << MoveText(m.move) << "[" << int(m.checkSq) << "]";
}

namespace matetest {

using namespace rulestest;

// Moves from text: "G*52" a sente drop, "g*52" a gote one, "8822+" a board move (piece and
// capture read from CurrentPos when the move is made), "+" at the end promotes.
inline Move ParseMove(std::string_view text, const GamePos& pos) {
    static const std::string_view kKinds = "KRBGSNLP";
    Move m{};
    bool promote = false;
    if (!text.empty() && text.back() == '+') {
        promote = true;
        text.remove_suffix(1);
    }
    if (text.size() == 4 && text[1] == '*') {
        const bool gote = text[0] >= 'a';
        const int kind = int(kKinds.find(char(gote ? text[0] - 'a' + 'A' : text[0])));
        m.from = uint8_t((gote ? kGoteDropBase : kSenteDropBase) + kind);
        m.piece = uint8_t(kind);
        m.to = MakeSquare(text[2] - '0', text[3] - '0');
        m.captured = kNoCapture;
        return m;
    }
    if (text.size() != 4) throw std::invalid_argument("bad move text");
    m.from = MakeSquare(text[0] - '0', text[1] - '0');
    m.to = MakeSquare(text[2] - '0', text[3] - '0');
    m.piece = pos.board[m.from];
    m.captured = pos.board[m.to];
    if (promote) m.piece |= kPromoteFlag;
    return m;
}

// A line of moves from space-separated texts, each read against the position it is played on.
inline std::vector<Move> ParseLine(std::string_view text, GamePos pos) {
    std::vector<Move> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) {
            const Move m = ParseMove(text.substr(i, j - i), pos);
            out.push_back(m);
            const GamePos keep = CurrentPos;
            CurrentPos = pos;
            ApplyMove(&m);
            pos = CurrentPos;
            CurrentPos = keep;
        }
        i = j;
    }
    return out;
}

// Moves from space-separated texts, each read against the same position.
inline std::vector<Move> ParseMoves(std::string_view text, const GamePos& pos) {
    std::vector<Move> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) out.push_back(ParseMove(text.substr(i, j - i), pos));
        i = j;
    }
    return out;
}

// The moves of a ply list up to its end slot.
inline std::vector<Move> ListMoves(const MateMove* list) {
    std::vector<Move> out;
    for (const MateMove* m = list; m->move.from != 0; ++m) out.push_back(m->move);
    return out;
}

inline std::vector<Move> StoredLine(const MateLine& line) {
    std::vector<Move> out;
    for (int i = 1; i <= kMateLongestLine && line.slot[i].move.from != 0; ++i)
        out.push_back(line.slot[i].move);
    return out;
}

}  // namespace matetest
