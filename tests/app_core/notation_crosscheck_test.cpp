// The notation of every move of a few hundred random legal games, compared with a second,
// independent notation written here from the ordinary rules of Japanese move notation.
//
// The ordinary rules, as this test applies them to a move of piece M to square d when other
// pieces of the same kind (same code, same side) could also have gone to d:
//   1. If no other such piece moves in M's direction (up toward the opponent, back, or
//      sideways along the rank), M's direction word is enough: 上, 引 or 寄.
//   2. Otherwise M is told apart among the pieces that move its way by 右 or 左 (it is the
//      rightmost or the leftmost of them, as its player sees the board), or by 直 when it is a
//      gold or a silver going straight up.
//   3. When 右 or 左 alone would still fit another candidate, the direction word follows.
//   A drop is marked 打 when a piece of the kind on the board could have moved there instead.
//   A move that could have promoted and did not ends in 不成.
//
// Where this game's notation deliberately writes other words, the game's words hold, and the
// second notation follows them, each marked "house rule" below:
//   a. Rook, bishop, dragon and horse moving up are written 行, not 上 (the older usage).
//   b. A gold-like piece or a silver going straight up is always 直 when another of its kind
//      reaches the square, even when that other one moves sideways or back.
//   c. A dragon or horse going straight up is 直 when the other one also moves up (not 右/左).
//   d. Gold-like pieces never get a second word (rule 3 applies to silvers only).
//   e. Candidates are the pieces standing where they could move to d by their move pattern;
//      whether moving them would leave their own king in check is not asked.
//   f. The text is cut to 14 bytes, so a silver with two words and 不成 loses 成.
// The position words of a king, lance or pawn are never written.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/notation.h"
#include "platform/text_sjis.h"
#include "rules/position.h"
#include "tests/rules/fixtures.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The board as files and ranks, read from the game position's cells.

int Cell(int file, int rank) {
    return 10 * rank + 20 - file;
}
bool OnBoard(int file, int rank) {
    return file >= 1 && file <= 9 && rank >= 1 && rank <= 9;
}
int At(int file, int rank) {
    return CurrentPos.board[Cell(file, rank)];
}
bool IsEmpty(int code) {
    return code == 8;
}
bool IsGote(int code) {
    return (code & 16) != 0;
}

struct Vec {
    int df, dr;  // for sente: dr -1 is one rank toward the opponent, df -1 one file to the right
    bool slide;
};

// Move patterns by code (side bit removed), written out here rather than taken from the rules.
std::vector<Vec> MakePattern(int code) {
    const std::vector<Vec> orth = {{0, -1, true}, {0, 1, true}, {1, 0, true}, {-1, 0, true}};
    const std::vector<Vec> diag = {{1, -1, true}, {-1, -1, true}, {1, 1, true}, {-1, 1, true}};
    const std::vector<Vec> goldSteps = {{0, -1, false}, {1, -1, false}, {-1, -1, false},
                                        {1, 0, false},  {-1, 0, false}, {0, 1, false}};
    auto steps = [](std::vector<Vec> v) {
        for (Vec& x : v) x.slide = false;
        return v;
    };
    auto join = [](std::vector<Vec> a, const std::vector<Vec>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    switch (code) {
        case 0:
            return join(steps(orth), steps(diag));
        case 1:
            return orth;
        case 2:
            return diag;
        case 3:
        case 12:
        case 13:
        case 14:
        case 15:
            return goldSteps;
        case 4:
            return {{0, -1, false}, {1, -1, false}, {-1, -1, false}, {1, 1, false}, {-1, 1, false}};
        case 5:
            return {{1, -2, false}, {-1, -2, false}};
        case 6:
            return {{0, -1, true}};
        case 7:
            return {{0, -1, false}};
        case 9:
            return join(orth, steps(diag));
        case 10:
            return join(diag, steps(orth));
        default:
            return {};
    }
}

const std::vector<Vec>& Pattern(int code) {
    static const std::vector<std::vector<Vec>> table = [] {
        std::vector<std::vector<Vec>> t;
        for (int c = 0; c < 16; ++c) t.push_back(MakePattern(c));
        return t;
    }();
    return table[size_t(code & 15)];
}

// Calls visit(tf, tr) for every square the piece `code` on (f, r) could move to by its pattern
// (empty or holding any piece; the caller decides about own pieces).
template <typename Visit>
void ForEachReach(int code, int f, int r, Visit visit) {
    const int s = (code & 16) ? -1 : 1;  // gote's pattern is sente's turned round
    for (const Vec& v : Pattern(code)) {
        int x = f + s * v.df, y = r + s * v.dr;
        while (x >= 1 && x <= 9 && y >= 1 && y <= 9) {
            visit(x, y);
            if (!v.slide || CurrentPos.board[10 * y + 20 - x] != 8) break;
            x += s * v.df;
            y += s * v.dr;
        }
    }
}

// Whether the piece `code` standing on (f, r) could move to (tf, tr) by its pattern.
bool Reaches(int code, int f, int r, int tf, int tr) {
    bool hit = false;
    ForEachReach(code, f, r, [&](int x, int y) { hit = hit || (x == tf && y == tr); });
    return hit;
}

bool InZone(int rank, bool gote) {
    return gote ? rank >= 7 : rank <= 3;
}
int Rank(int sq) {
    return sq / 10 - 1;
}
int File(int sq) {
    return 10 - sq % 10;
}

// The square of `side`'s king attacked by any piece of the other side.
bool KingAttacked(bool gote) {
    const int king = gote ? 16 : 0;
    int kf = 0, kr = 0;
    for (int f = 1; f <= 9; ++f)
        for (int r = 1; r <= 9; ++r)
            if (At(f, r) == king) kf = f, kr = r;
    if (kf == 0) return false;
    for (int f = 1; f <= 9; ++f)
        for (int r = 1; r <= 9; ++r) {
            const int c = At(f, r);
            if (!IsEmpty(c) && IsGote(c) != gote && Reaches(c, f, r, kf, kr)) return true;
        }
    return false;
}

bool PawnOnFile(int file, bool gote) {
    for (int r = 1; r <= 9; ++r)
        if (At(file, r) == (gote ? 23 : 7)) return true;
    return false;
}

// Every pseudo-legal move of a side: its piece moves with the promotion choices the rules allow,
// and the drops onto empty squares (no dead pieces, no second pawn on a file, and no pawn drop
// that gives check, which keeps pawn-drop mates out without deciding them).
std::vector<Move> CandidateMoves(bool gote) {
    std::vector<Move> out;
    for (int f = 1; f <= 9; ++f)
        for (int r = 1; r <= 9; ++r) {
            const int c = At(f, r);
            if (IsEmpty(c) || IsGote(c) != gote) continue;
            ForEachReach(c, f, r, [&](int tf, int tr) {
                const int t = At(tf, tr);
                if (!IsEmpty(t) && IsGote(t) == gote) return;
                const int kind = c & 15;
                const bool promotable = kind == 1 || kind == 2 || (kind >= 4 && kind <= 7);
                const bool zone = InZone(r, gote) || InZone(tr, gote);
                const int last = gote ? 10 - tr : tr;  // 1 on the far rank
                const bool must =
                    (kind == 5 && last <= 2) || ((kind == 6 || kind == 7) && last == 1);
                Move m{uint8_t(Cell(f, r)), uint8_t(c), uint8_t(Cell(tf, tr)), uint8_t(t)};
                if (promotable && zone) {
                    Move p = m;
                    p.piece |= 0x80;
                    out.push_back(p);
                }
                if (!(promotable && zone && must)) out.push_back(m);
            });
        }
    for (int kind = 1; kind <= 7; ++kind) {
        if (CurrentPos.hands[2 * kind + (gote ? 1 : 0)] == 0) continue;
        for (int f = 1; f <= 9; ++f)
            for (int r = 1; r <= 9; ++r) {
                if (!IsEmpty(At(f, r))) continue;
                const int last = gote ? 10 - r : r;
                if ((kind == 5 && last <= 2) || ((kind == 6 || kind == 7) && last == 1)) continue;
                if (kind == 7) {
                    if (PawnOnFile(f, gote)) continue;
                    const int ahead = r + (gote ? 1 : -1);
                    if (OnBoard(f, ahead) && At(f, ahead) == (gote ? 0 : 16)) continue;
                }
                out.push_back(
                    {uint8_t((gote ? 0xF0 : 0xE0) + kind), uint8_t(kind), uint8_t(Cell(f, r)), 8});
            }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The second notation, in UTF-8.

const char* kNames[16] = {"玉", "飛", "角", "金", "銀",   "桂",   "香",   "歩",
                          "",   "龍", "馬", "",   "成銀", "成桂", "成香", "と"};
const char* kFileDigit[10] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
const char* kRankKanji[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

struct Where {
    int f, r;
};

// The position words of a board move, from the candidates that stood ready before the move.
std::string Words(int code, Where m, Where d, const std::vector<Where>& others, bool gote) {
    const int s = gote ? -1 : 1;
    // h: smaller is further to the mover's right; v: smaller is further toward the opponent.
    auto h = [&](Where w) { return s * w.f; };
    auto v = [&](Where w) { return s * w.r; };
    auto dir = [&](Where w) { return v(w) > v(d) ? 1 : v(w) < v(d) ? -1 : 0; };  // 1 moves up
    const int kind = code & 15;
    const bool big = kind == 1 || kind == 2 || kind == 9 || kind == 10;
    const bool goldLike = kind == 3 || kind >= 12;
    const bool silver = kind == 4;
    auto dirWord = [&](Where w) {
        const int x = dir(w);
        return std::string(x > 0 ? (big ? "行" : "上") : x < 0 ? "引" : "寄");  // house rule a
    };

    std::vector<Where> sameWay;
    for (const Where& o : others)
        if (dir(o) == dir(m)) sameWay.push_back(o);
    const bool straightUp = dir(m) > 0 && h(m) == h(d);
    if ((goldLike || silver) && straightUp) return "直";                           // house rule b
    if ((kind == 9 || kind == 10) && straightUp && !sameWay.empty()) return "直";  // house rule c
    if (sameWay.empty()) return dirWord(m);

    bool rightmost = true, leftmost = true;
    for (const Where& o : sameWay) {
        if (h(o) <= h(m)) rightmost = false;
        if (h(o) >= h(m)) leftmost = false;
    }
    std::string word = rightmost ? "右" : leftmost ? "左" : "";
    if (!word.empty() && silver) {  // house rule d: only silvers take a second word
        for (const Where& o : others) {
            if (dir(o) == dir(m)) continue;
            if ((rightmost && h(o) <= h(m)) || (leftmost && h(o) >= h(m))) {
                word += dirWord(m);
                break;
            }
        }
    }
    return word;
}

// How often the second notation met other pieces that could have gone to the square.
struct Coverage {
    int positionWords = 0;  // board moves of a piece that takes position words
    int drops = 0;          // drops that another piece of the kind could have replaced
    int same = 0;           // moves to the previous move's square
};

// The whole text of `move`, made from the position before it.
std::string SecondNotation(const Move& move, const Move* previous, bool gote, Coverage* cov) {
    std::string text = gote ? "△" : "▲";
    const Where d{File(move.to), Rank(move.to)};
    if (previous && previous->to == move.to)
        text += "同　", ++cov->same;
    else
        text += std::string(kFileDigit[d.f]) + kRankKanji[d.r];
    const int code = move.piece & 0x7F;
    text += kNames[code & 15];

    const bool drop = move.from >= 110;
    const int boardCode = drop ? (code | (gote ? 16 : 0)) : code;
    std::vector<Where> others;  // house rule e: by pattern alone
    for (int f = 1; f <= 9; ++f)
        for (int r = 1; r <= 9; ++r)
            if (Cell(f, r) != move.from && At(f, r) == boardCode &&
                Reaches(boardCode, f, r, d.f, d.r))
                others.push_back({f, r});

    if (drop) {
        if (!others.empty()) text += "打", ++cov->drops;
    } else {
        const int kind = code & 15;
        if (kind != 0 && kind != 6 && kind != 7 && !others.empty()) {
            text += Words(code, {File(move.from), Rank(move.from)}, d, others, gote);
            ++cov->positionWords;
        }
        const bool promotable = kind == 1 || kind == 2 || (kind >= 4 && kind <= 7);
        if (move.piece & 0x80)
            text += "成";
        else if (promotable && (InZone(Rank(move.from), gote) || InZone(d.r, gote)))
            text += "不成";
    }
    // House rule f: at most 7 characters of the 3-byte UTF-8 form.
    if (text.size() > 7 * 3) text.resize(7 * 3);
    return text;
}

std::string Diagram() {
    std::ostringstream os;
    for (int r = 1; r <= 9; ++r) {
        for (int f = 9; f >= 1; --f) {
            const int c = At(f, r);
            if (IsEmpty(c)) {
                os << "  . ";
                continue;
            }
            os << (IsGote(c) ? " v" : "  ") << (kNames[c & 15][0] ? kNames[c & 15] : "?");
        }
        os << "\n";
    }
    return os.str();
}

TEST(NotationCrossCheck, EveryMoveOfRandomGamesMatchesTheSecondNotation) {
    constexpr int kGames = 300;
    constexpr int kMaxPlies = 160;
    int compared = 0, mismatches = 0;
    Coverage cov;
    for (int game = 0; game < kGames && mismatches < 10; ++game) {
        std::mt19937 rng(0x5EED0000u + unsigned(game));
        CurrentPos = rulestest::EvenStartPos();
        bool gote = false;
        Move previous{};
        bool havePrevious = false;
        for (int ply = 0; ply < kMaxPlies; ++ply) {
            std::vector<Move> moves = CandidateMoves(gote);
            Move chosen{};
            bool found = false;
            while (!moves.empty()) {
                const size_t i = std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng);
                Move m = moves[i];
                ApplyMove(&m);
                const bool illegal = KingAttacked(gote);
                UndoMove(&m);
                if (!illegal) {
                    chosen = m;
                    found = true;
                    break;
                }
                moves[i] = moves.back();
                moves.pop_back();
            }
            if (!found) break;  // mated

            const std::string before = Diagram();
            const std::string expected =
                SecondNotation(chosen, havePrevious ? &previous : nullptr, gote, &cov);
            ApplyMove(&chosen);
            char field[kNotationFieldBytes];
            const int len = FormatMoveNotation(chosen, havePrevious ? &previous : nullptr,
                                               gote ? kGoteToMove : kSenteToMove, field);
            const std::string got = plat::SjisToUtf8(std::string_view(field, size_t(len)));
            ++compared;
            if (got != expected) {
                ++mismatches;
                ADD_FAILURE() << "game " << game << " ply " << ply << ": got " << got
                              << ", expected " << expected << "\nmove " << int(chosen.from) << "-"
                              << int(chosen.to) << " piece " << int(chosen.piece) << "\n"
                              << before;
            }
            previous = chosen;
            havePrevious = true;
            gote = !gote;
        }
    }
    EXPECT_EQ(0, mismatches);
    EXPECT_GT(compared, kGames * 50) << "the games were long enough to say something";
    // The games must have met the cases that the words are for, often enough to mean something.
    EXPECT_GT(cov.positionWords, 500);
    EXPECT_GT(cov.drops, 50);
    EXPECT_GT(cov.same, 300);
    std::printf("compared %d moves: %d with position words, %d drops with 打, %d with 同\n",
                compared, cov.positionWords, cov.drops, cov.same);
}

}  // namespace
