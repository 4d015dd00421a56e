// Random legal games from the even-game start, played against an independent statement of the
// rules written here from the ordinary rules of shogi. At every ply the checks of entered and
// received moves must agree with it on every (origin, destination) pair of the side to move,
// every move played is applied and later undone, and the position must come back byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "rules/move_rules.h"
#include "rules/position.h"
#include "tests/rules/fake_host.h"
#include "tests/rules/fixtures.h"

using namespace rulestest;

namespace {

// ---------------------------------------------------------------------------------------------
// The oracle: its own board of (kind, promoted, side) by file and rank.

struct OPiece {
    int kind = -1;  // -1 empty, else 0 king .. 7 pawn
    bool promoted = false;
    bool gote = false;
    bool operator==(const OPiece&) const = default;
};

// Row 0 and column 0 of the 10 by 10 array stay unused so that file and rank index it directly.
// Equality looks at the 81 real cells and at both hands.
struct OPos {
    OPiece at[10][10];  // [file][rank], 1 to 9
    // Counts by side, then kind. The side is 0 for sente and 1 for gote, so a gote flag serves
    // directly as the index.
    int hand[2][8] = {};
    bool operator==(const OPos& o) const {
        for (int f = 1; f <= 9; ++f)
            for (int r = 1; r <= 9; ++r)
                if (!(at[f][r] == o.at[f][r])) return false;
        return std::memcmp(hand, o.hand, sizeof hand) == 0;
    }
};

// Translates the program's position into the oracle's form, so that both sides of the comparison
// start from the same pieces. The low three bits of a cell give the kind, 8 the promotion and 0x10
// the side: 0x1F becomes kind 7, promoted, gote.
OPos Decode(const GamePos& pos) {
    OPos o;
    for (int f = 1; f <= 9; ++f) {
        for (int r = 1; r <= 9; ++r) {
            const uint8_t c = pos.board[MakeSquare(f, r)];
            // Must come before the decoding: masking with 7 gives 0 to 7 for any code, so an empty
            // cell would turn into a piece instead of keeping kind -1.
            if (c == kEmpty) continue;
            o.at[f][r] = OPiece{c & 7, (c & 8) != 0, (c & 0x10) != 0};
        }
    }
    // The program keeps the two sides' counts in neighbouring entries, so gote's pawns, kind 7,
    // are read from entry 15. Pair 0, the king's, is left out.
    for (int k = 1; k < 8; ++k) {
        o.hand[0][k] = pos.hands[2 * k];
        o.hand[1][k] = pos.hands[2 * k + 1];
    }
    return o;
}

struct Vec {
    int df, dr;
};
// The order is fixed by the board codes: Decode stores the low three bits of a cell as the kind,
// and these names are compared with that number.
enum Kind { K = 0, R, B, G, S, N, L, P };

// One-step and sliding vectors for sente (forward is rank - 1); gote negates the rank.
void Vectors(const OPiece& p, std::vector<Vec>* steps, std::vector<Vec>* slides) {
    static const std::vector<Vec> orth = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    static const std::vector<Vec> diag = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    static const std::vector<Vec> gold = {{0, -1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}};
    steps->clear();
    slides->clear();
    // These four lose their own move when promoted and take the gold's instead. A promoted rook or
    // bishop is handled in the switch, since it keeps its slides and gains single steps.
    if (p.promoted && (p.kind == S || p.kind == N || p.kind == L || p.kind == P)) {
        *steps = gold;
    } else {
        switch (p.kind) {
            case K:
                *steps = orth;
                steps->insert(steps->end(), diag.begin(), diag.end());
                break;
            case R:
                *slides = orth;
                if (p.promoted) *steps = diag;
                break;
            case B:
                *slides = diag;
                if (p.promoted) *steps = orth;
                break;
            case G:
                *steps = gold;
                break;
            case S:
                *steps = {{0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
                break;
            case N:
                *steps = {{1, -2}, {-1, -2}};
                break;
            case L:
                *slides = {{0, -1}};
                break;
            case P:
                *steps = {{0, -1}};
                break;
        }
    }
    // Turning only the rank is enough because every vector set above is symmetric in the file. The
    // change is made in the caller's vectors, which are copies, so the shared static tables keep
    // sente's view.
    if (p.gote) {
        for (Vec& v : *steps) v.dr = -v.dr;
        for (Vec& v : *slides) v.dr = -v.dr;
    }
}

bool OnBoard(int f, int r) {
    return f >= 1 && f <= 9 && r >= 1 && r <= 9;
}

// The squares the piece on (f, r) reaches (own pieces excluded).
std::vector<std::pair<int, int>> Reach(const OPos& o, int f, int r) {
    const OPiece& p = o.at[f][r];
    std::vector<Vec> steps, slides;
    Vectors(p, &steps, &slides);
    std::vector<std::pair<int, int>> out;
    // The board test has to come first, since it also guards the array: a knight on rank 1 looking
    // two ranks ahead would otherwise index rank -1.
    auto enterable = [&](int tf, int tr) {
        return OnBoard(tf, tr) && (o.at[tf][tr].kind < 0 || o.at[tf][tr].gote != p.gote);
    };
    for (const Vec& v : steps)
        if (enterable(f + v.df, r + v.dr)) out.push_back({f + v.df, r + v.dr});
    for (const Vec& v : slides) {
        // A run ends in two ways. An own piece or the edge fails the loop condition and is not
        // added; an enemy piece is added and then stops the run. A sente rook on 5九 facing a gote
        // pawn on 5五 gets ranks 8, 7, 6 and 5.
        for (int tf = f + v.df, tr = r + v.dr; enterable(tf, tr); tf += v.df, tr += v.dr) {
            out.push_back({tf, tr});
            if (o.at[tf][tr].kind >= 0) break;
        }
    }
    return out;
}

// Built on Reach, which leaves out squares held by the mover's own side. The answer is therefore
// only right for a square that is empty or held by the other side, as it is when InCheck asks
// about a king.
bool Attacked(const OPos& o, int f, int r, bool byGote) {
    for (int af = 1; af <= 9; ++af)
        for (int ar = 1; ar <= 9; ++ar)
            if (o.at[af][ar].kind >= 0 && o.at[af][ar].gote == byGote)
                for (auto [tf, tr] : Reach(o, af, ar))
                    if (tf == f && tr == r) return true;
    return false;
}

bool InCheck(const OPos& o, bool gote) {
    for (int f = 1; f <= 9; ++f)
        for (int r = 1; r <= 9; ++r)
            if (o.at[f][r].kind == K && o.at[f][r].gote == gote) return Attacked(o, f, r, !gote);
    return false;  // no king
}

// Either a board move or a drop. A drop code is the side's base plus the kind, and its low three
// bits give the kind back: 0xE5 is 5, a knight.
struct OMove {
    int from;  // board square, or drop code
    int to;    // board square
    bool promote;
};

// The rank as the mover sees it (1 the farthest).
int Rank(int rank, bool gote) {
    // Lets one set of rank tests serve both sides: gote's rank 7 becomes 3, so the promotion zone
    // is 3 or less for either player.
    return gote ? 10 - rank : rank;
}

// Makes the move on a copy and checks nothing, so the move must already fit the position.
// LegalMoves uses it to try candidates, and the game loop uses it to predict what ApplyMove should
// produce.
OPos Play(const OPos& o, const OMove& m, bool gote) {
    OPos n = o;
    const int tf = SquareFile(m.to), tr = SquareRank(m.to);
    if (IsDropCode(m.from)) {
        const int kind = m.from & 7;
        --n.hand[gote][kind];
        n.at[tf][tr] = OPiece{kind, false, gote};
    } else {
        const int ff = SquareFile(m.from), fr = SquareRank(m.from);
        OPiece p = n.at[ff][fr];
        n.at[ff][fr] = OPiece{};
        // The captured piece changes sides as its bare kind, so a captured tokin adds one pawn to
        // the hand.
        if (n.at[tf][tr].kind >= 0) ++n.hand[gote][n.at[tf][tr].kind];
        // The flag is only ever set here: a piece promoted earlier stays promoted when it moves on
        // with promote false.
        if (m.promote) p.promoted = true;
        n.at[tf][tr] = p;
    }
    return n;
}

// Declared ahead because LegalMoves and PawnDropMates call each other.
std::vector<OMove> LegalMoves(const OPos& o, bool gote, bool stopAtFirst = false);

// Without the check test, a side with no moves but no check would count as mated. The recursion
// ends quickly: no drop can block a pawn standing next to the king, so drops tried in answer leave
// the king in check and are rejected before another mate test.
bool PawnDropMates(const OPos& after, bool gote) {
    return InCheck(after, !gote) && LegalMoves(after, !gote, true).empty();
}

// Generates candidates by movement, then keeps those that survive tryMove. With stopAtFirst the
// loops stop only between files or kinds, so the list may hold several moves and is good only for
// an empty test.
std::vector<OMove> LegalMoves(const OPos& o, bool gote, bool stopAtFirst) {
    std::vector<OMove> out;
    auto tryMove = [&](const OMove& m, bool pawnDrop) {
        const OPos after = Play(o, m, gote);
        if (InCheck(after, gote)) return;
        if (pawnDrop && PawnDropMates(after, gote)) return;
        out.push_back(m);
    };
    for (int f = 1; f <= 9 && !(stopAtFirst && !out.empty()); ++f) {
        for (int r = 1; r <= 9; ++r) {
            const OPiece& p = o.at[f][r];
            if (p.kind < 0 || p.gote != gote) continue;
            for (auto [tf, tr] : Reach(o, f, r)) {
                const bool promotable = !p.promoted && p.kind != K && p.kind != G;
                // Starting in the zone is as good as ending in it, so a piece leaving the zone may
                // promote too.
                const bool zone = Rank(r, gote) <= 3 || Rank(tr, gote) <= 3;
                const int mr = Rank(tr, gote);
                // Pieces that could never move again have to promote, and the plain form is then
                // left out. A gote knight landing on rank 8 has mover's rank 2, so only the
                // promoting move is tried.
                const bool must = !p.promoted && ((p.kind == N && mr <= 2) ||
                                                  ((p.kind == L || p.kind == P) && mr == 1));
                const OMove plain{MakeSquare(f, r), MakeSquare(tf, tr), false};
                const OMove promoting{plain.from, plain.to, true};
                if (!must) tryMove(plain, false);
                if (promotable && zone) tryMove(promoting, false);
            }
        }
    }
    for (int kind = 1; kind <= 7 && !(stopAtFirst && !out.empty()); ++kind) {
        if (o.hand[gote][kind] == 0) continue;
        for (int f = 1; f <= 9; ++f) {
            // Looked up once per file before any drop on it. A tokin does not count, so a pawn may
            // be dropped on a file that holds one.
            bool pawnOnFile = false;
            for (int r = 1; r <= 9; ++r) {
                const OPiece& p = o.at[f][r];
                if (p.kind == P && !p.promoted && p.gote == gote) pawnOnFile = true;
            }
            for (int r = 1; r <= 9; ++r) {
                if (o.at[f][r].kind >= 0) continue;
                const int mr = Rank(r, gote);
                if (kind == N && mr <= 2) continue;
                if ((kind == L || kind == P) && mr == 1) continue;
                if (kind == P && pawnOnFile) continue;
                // Only a dropped pawn gets the mate test; a pawn that mates by moving on the board
                // is legal, which is why the calls above pass false.
                tryMove(
                    OMove{(gote ? kGoteDropBase : kSenteDropBase) + kind, MakeSquare(f, r), false},
                    kind == P);
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The checks under test, driven the way move entry and the link drive them.

struct Result {
    int result;
    uint8_t piece;
    bool asked;
    int voice;
};

Result EnterMove(FakeHost& host, bool gote, int from, int to) {
    host.Clear();
    Move m;
    const int r = EnterAsMouse(gote, from, to, &m);
    return {r, m.piece, !host.boxes.empty(), host.voices.empty() ? 0 : host.voices[0]};
}

// Builds the move as a partner would send it, from the current board. A dropped piece carries the
// side bit, so a gote pawn drop has piece 0x17, while ToMove passes the bare kind to ApplyMove.
Result ReceiveMove(FakeHost& host, bool gote, int from, int to, bool promote) {
    host.Clear();
    Move m{};
    m.from = uint8_t(from);
    m.to = uint8_t(to);
    m.piece =
        IsDropCode(from) ? uint8_t((from & 7) | (gote ? kGoteBit : 0)) : CurrentPos.board[from];
    if (promote) m.piece |= kPromoteFlag;
    m.captured = CurrentPos.board[to];
    const int r = gote ? ValidateRemoteGoteMove(&m) : ValidateRemoteSenteMove(&m);
    return {r, m.piece, !host.boxes.empty(), host.voices.empty() ? 0 : host.voices[0]};
}

struct Options {
    bool plain = false, promoting = false;
};

// Tries every own piece and every held kind against every other square, so refusals are tested as
// thoroughly as acceptances. A pair missing from the map is illegal in both its plain and its
// promoting form.
void CrossCheck(FakeHost& host, std::mt19937& rng, bool gote, const std::vector<OMove>& legal) {
    std::map<std::pair<int, int>, Options> expected;
    for (const OMove& m : legal) {
        Options& o = expected[{m.from, m.to}];
        (m.promote ? o.promoting : o.plain) = true;
    }
    std::vector<int> origins;
    for (int s = kFirstSquare; s <= kLastSquare; ++s) {
        const uint8_t c = CurrentPos.board[s];
        if (IsBoardSquare(s) && c != kEmpty && ((c & kGoteBit) != 0) == gote) origins.push_back(s);
    }
    for (int k = 1; k <= 7; ++k)
        if (CurrentPos.hands[HandIndex(k, gote)])
            origins.push_back((gote ? kGoteDropBase : kSenteDropBase) + k);

    const GamePos before = CurrentPos;
    int answer = RulesHost::kYes;
    // The answer is captured by reference, so the value picked for each pair below is the one the
    // next question gets.
    host.responder = [&](const FakeHost::Box&) { return answer; };
    for (int from : origins) {
        for (int to = kFirstSquare; to <= kLastSquare; ++to) {
            if (!IsBoardSquare(to) || to == from) continue;
            const auto it = expected.find({from, to});
            const bool isLegal = it != expected.end();
            // Drawn for every pair, even where no question appears, from the same generator that
            // picks the game's moves. Adding or removing a draw here changes the games that the
            // seeds produce.
            const int pick = int(rng() % 3);
            answer = pick == 0 ? RulesHost::kYes : pick == 1 ? RulesHost::kNo : RulesHost::kCancel;

            const Result e = EnterMove(host, gote, from, to);
            ASSERT_EQ(0, std::memcmp(&CurrentPos, &before, sizeof before))
                << "a check changed the position: " << from << "->" << to;
            const Result r = ReceiveMove(host, gote, from, to, false);
            ASSERT_EQ(0, std::memcmp(&CurrentPos, &before, sizeof before));
            if (!isLegal) {
                ASSERT_EQ(0, e.result) << "accepted an illegal move " << from << "->" << to;
                ASSERT_NE(0, e.voice);
                ASSERT_FALSE(e.asked);
                ASSERT_EQ(0, r.result) << "received an illegal move " << from << "->" << to;
                ASSERT_EQ(e.voice, r.voice) << from << "->" << to;
                continue;
            }
            const Options& o = it->second;
            // Any nonzero result passes at this point, because a legal move cancelled at the
            // promotion question gives -1.
            ASSERT_NE(0, e.result)
                << "refused a legal move " << from << "->" << to << " with voice " << e.voice;
            ASSERT_EQ(0, e.voice);
            // The question belongs only where both forms are legal. A pawn reaching the last rank
            // must promote, so it is promoted without asking.
            ASSERT_EQ(o.plain && o.promoting, e.asked) << from << "->" << to;
            const bool promoted = (e.piece & kPromoteFlag) != 0;
            if (e.asked) {
                ASSERT_EQ(answer == RulesHost::kCancel ? -1 : 1, e.result);
                ASSERT_EQ(answer == RulesHost::kYes, promoted);
            } else {
                ASSERT_EQ(1, e.result);
                ASSERT_EQ(o.promoting, promoted);
            }
            // A partner's move is taken with the promotion as sent, whenever the piece can
            // promote at all.
            if (o.plain) {
                ASSERT_EQ(1, r.result) << from << "->" << to;
            }
            if (o.promoting) {
                ASSERT_EQ(1, ReceiveMove(host, gote, from, to, true).result) << from << "->" << to;
            }
        }
    }
    // The responder refers to locals of this function, so it is removed before they go away.
    host.responder = nullptr;
    host.Clear();
}

// Reads the moving and captured pieces from the current board, so it must be called before
// ApplyMove.
Move ToMove(const OMove& m) {
    if (IsDropCode(m.from)) return Move{uint8_t(m.from), uint8_t(m.from & 7), uint8_t(m.to), 8};
    uint8_t piece = CurrentPos.board[m.from];
    if (m.promote) piece |= kPromoteFlag;
    return Move{uint8_t(m.from), piece, uint8_t(m.to), CurrentPos.board[m.to]};
}

void PlayRandomGame(unsigned seed, int plies) {
    FakeHost host;
    std::mt19937 rng(seed);
    CurrentPos = EvenStartPos();
    SideToMove = kSenteToMove;
    struct Played {
        Move move;
        GamePos before;
    };
    std::vector<Played> played;
    int captures = 0, drops = 0, promotions = 0;
    for (int ply = 0; ply < plies; ++ply) {
        const bool gote = SideToMove != kSenteToMove;
        const OPos o = Decode(CurrentPos);
        const std::vector<OMove> legal = LegalMoves(o, gote);
        CrossCheck(host, rng, gote, legal);
        // A failed ASSERT in CrossCheck returns only from that function, so the game has to be
        // stopped here.
        if (testing::Test::HasFatalFailure()) return;
        if (legal.empty()) break;  // mated

        const OMove pick = legal[rng() % legal.size()];
        const Move m = ToMove(pick);
        captures += m.captured != kNoCapture;
        drops += IsDropCode(m.from);
        promotions += PromotesNow(m.piece);
        const GamePos before = CurrentPos;
        ApplyMove(&m);
        // The oracle's result is computed from the position decoded before the move, which makes
        // the comparison independent of ApplyMove.
        ASSERT_TRUE(Decode(CurrentPos) == Play(o, pick, gote))
            << "seed " << seed << " ply " << ply << ": the move was made differently";
        if (rng() % 4 == 0) {  // now and then take it back at once and make it again
            UndoMove(&m);
            ASSERT_EQ(0, std::memcmp(&CurrentPos, &before, sizeof before));
            ApplyMove(&m);
        }
        played.push_back({m, before});
        // Flipping all bits changes the side, which relies on the two side words being complements
        // of each other.
        SideToMove = SideWord(~SideToMove);
    }
    // The moves are taken back last first, each compared with its own snapshot, so a wrong undo
    // shows at the move that caused it. The number in the message counts back from the end: 0 is
    // the last move played.
    for (auto it = played.rbegin(); it != played.rend(); ++it) {
        UndoMove(&it->move);
        ASSERT_EQ(0, std::memcmp(&CurrentPos, &it->before, sizeof(GamePos)))
            << "seed " << seed << ": undo of ply " << (it - played.rbegin());
    }
    EXPECT_EQ(CurrentPos, EvenStartPos());
    // The games must have reached the interesting parts of the rules.
    EXPECT_GT(captures, 5) << "seed " << seed;
    EXPECT_GT(drops, 0) << "seed " << seed;
    EXPECT_GT(promotions, 0) << "seed " << seed;
    // The side to move is a global that the undo loop does not touch, so it is set back for the
    // tests that follow.
    SideToMove = kSenteToMove;
}

class RandomGames : public testing::TestWithParam<unsigned> {};

TEST_P(RandomGames, ThreeHundredPliesAgreeWithTheOracle) {
    // The 300 is an upper limit, as a mate ends the game sooner.
    PlayRandomGame(GetParam(), 300);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomGames, testing::Values(1u, 2u, 3u, 4u),
                         [](const testing::TestParamInfo<unsigned>& param) {
                             return "Seed" + std::to_string(param.param);
                         });

}  // namespace
