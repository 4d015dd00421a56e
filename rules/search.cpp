// The two-ply search: root moves, replies and the leaf evaluation.
#include "rules/search.h"

#include <cstring>

#include "rules/follow_ups.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/static_score.h"

int16_t RootBest = kRootBestStart;
int16_t ReplyBest = kReplyBestStart;
int16_t RootScore = 0;
int16_t LeafMaterial = 0;
uint16_t NoMoveFlag = 0xFFFF;
uint16_t NoReplyFlag = 0xFFFF;
uint16_t BookCandidateFlag = 0;
uint8_t Done1[kTableEntries];
uint8_t Done2[kTableEntries];
int32_t InCheckEver = 0;
uint32_t SearchLeafCount = 0;

namespace {

// Thrown when the user abandons the search in the interrupt prompt, after the prompt has
// closed; only ThinkBestMove catches it, and nothing but the search's own frames lie between.
struct SearchAbandoned {};

// The reply search of the current root move stopped at a reply that mates the engine.
bool ReplyMatesEngine = false;

// Hand kinds in the order the drops are tried: pawn, lance, knight, silver, gold, bishop, rook.
constexpr int kDropOrder[7] = {kPawn, kLance, kKnight, kSilver, kGold, kBishop, kRook};

// The engine's pawn, rook and bishop always promote when they can; so do the opponent's.
bool AlwaysPromotes(Piece p) {
    const int kind = Kind(p);
    return kind == kPawn || kind == kRook || kind == kBishop;
}

// The board squares from 21 to 110 in ascending order, skipping the border column; stops at
// the first square for which f gives 1.
template <typename F>
int ForSquaresAscending(F f) {
    for (int s = kFirstSquare; s <= 110; ++s) {
        if (!IsBoardSquare(s)) continue;
        if (f(Square(s))) return 1;
    }
    return 0;
}

// Tries *CurMovePtr promoted first where it may promote, then unpromoted where that is
// allowed; `search` searches the move as it stands.
template <typename F>
int TryWithPromotion(F search) {
    Move& m = *CurMovePtr;
    const Piece p = m.piece;
    if (CannotPromote() == 0) {
        m.piece = uint8_t(p | kPromoteFlag);
        if (search()) return 1;
        m.piece = p;
        if (AlwaysPromotes(p) || MustPromote()) return 0;
        return search();
    }
    if (MustPromote()) return 0;
    return search();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The root.

int ThinkBestMove() {
    // The king tests take their lists from the scratch stack too.
    ResetListStack();
    SearchLeafCount = 0;
    if (EngineKingAttacked() && InCheckEver == 0) InCheckEver = 1;
    if (OpponentKingAttacked()) return kThinkNoMove;

    try {
        BuildAttackTables(Attack1, DestList1);
        std::memset(Done1, 0, sizeof Done1);
        RootBest = kRootBestStart;
        NoMoveFlag = 0xFFFF;
        BookCandidateFlag = 0;
        CurMovePtr = &RootMove;
        if (TryBookCandidate() || TryCapturesOfUndefended() || TryMovesOfAttackedPieces() ||
            TrySafeDrops() || TryRemainingMoves())
            return kThinkMoveFound;  // a move after which the opponent has no reply
    } catch (const SearchAbandoned&) {
        BookCandidateFlag = 0;
        return kThinkAbandoned;
    }
    return NoMoveFlag == 0 ? kThinkMoveFound : kThinkNoMove;
}

int TryBookCandidate() {
    BookCandidateFlag = 0xFFFF;
    int result = 0;
    if (HostGetFormationMove(&RootMove) == 1 && IsRootGeneratedMove()) {
        result = SearchRootMove();
        if (result == 0 && NoMoveFlag == 0) RootBest = AddScore(RootBest, kBookMoveMargin);
    }
    BookCandidateFlag = 0;
    return result;
}

int IsRootGeneratedMove() {
    const Move& m = RootMove;
    if (!IsBoardSquare(m.to)) return 0;
    if (IsDropCode(m.from)) {
        const int kind = DropKind(m.from);
        if (!IsGoteDropCode(m.from) || kind < kRook || kind > kPawn) return 0;
        if (m.piece != GotePiece(kind) || EngineHands[m.from - kSenteDropBase] == 0) return 0;
        if (EngineBoard[m.to] != kEmpty) return 0;
        return IsDoublePawnDrop() || MustPromote() ? 0 : 1;
    }
    if (!IsBoardSquare(m.from)) return 0;
    const Piece p = EngineBoard[m.from];
    if (!IsEnginePiece(p) || WithoutPromoteFlag(m.piece) != p) return 0;
    if (IsEnginePiece(EngineBoard[m.to])) return 0;
    bool reaches = false;
    for (const uint8_t* t = DestOf(DestList1, m.from); *t; ++t)
        if (*t == m.to) reaches = true;
    if (!reaches) return 0;
    // The promotion as TryRootMoveWithPromotion would choose it.
    if (CannotPromote()) return PromotesNow(m.piece) || MustPromote() ? 0 : 1;
    if (PromotesNow(m.piece)) return 1;
    return AlwaysPromotes(p) || MustPromote() ? 0 : 1;
}

int TryCapturesOfUndefended() {
    return ForSquaresAscending([](Square s) {
        const AttackCount a = AttackOf(Attack1, s);
        if (!IsOpponentPiece(EngineBoard[s]) || a.sente != 0 || a.gote == 0) return 0;
        ScratchList list(kAttackerListBytes);
        ListAttackersOf(s, list.data());
        const int n = GoteAttackerCount;
        for (int i = 0; i < n; ++i)
            if (TryPieceMoves(list.data()[kGoteAttackersAt + i], s)) return 1;
        return 0;
    });
}

int TryMovesOfAttackedPieces() {
    return ForSquaresAscending([](Square s) {
        if (!IsEnginePiece(EngineBoard[s]) || AttackOf(Attack1, s).sente == 0) return 0;
        return TryPieceMoves(s, 0);
    });
}

int TrySafeDrops() {
    return ForSquaresAscending([](Square s) {
        const AttackCount a = AttackOf(Attack1, s);
        if (EngineBoard[s] != kEmpty || (a.sente != 0 && a.gote == 0)) return 0;
        return TryRootDrops(s);
    });
}

int TryRemainingMoves() {
    for (int s = 110; s >= kFirstSquare; --s)
        if (IsBoardSquare(s) && IsEnginePiece(EngineBoard[s]) && TryPieceMoves(Square(s), 0))
            return 1;
    return 0;
}

int TryPieceMoves(Square s, Square first) {
    uint8_t& done = Done1[TableIndex(s)];
    if (done) return 0;
    done = 1;
    const Piece p = EngineBoard[s];
    if (first) {
        RootMove = Move{s, p, first, kNoCapture};
        if (TryRootMoveWithPromotion()) return 1;
    }
    for (const uint8_t* t = DestOf(DestList1, s); *t; ++t) {
        if (*t == first || IsEnginePiece(EngineBoard[*t])) continue;
        RootMove = Move{s, p, *t, kNoCapture};
        if (TryRootMoveWithPromotion()) return 1;
    }
    return 0;
}

int TryRootMoveWithPromotion() {
    return TryWithPromotion(SearchRootMove);
}

int TryRootDrops(Square s) {
    for (int kind : kDropOrder) {
        if (EngineHands[kEngineHandOwn + kind] == 0) continue;
        RootMove = Move{DropCode(kind, true), GotePiece(kind), s, kNoCapture};
        if (IsDoublePawnDrop() || MustPromote()) continue;
        if (SearchRootMove()) return 1;
    }
    return 0;
}

int SearchRootMove() {
    if (SearchPumpInterrupted()) throw SearchAbandoned{};
    LeafScore = 0;
    MakeEngineMove();
    const int result = EvaluateRootMove();
    UnmakeEngineMove();
    return result;
}

int EvaluateRootMove() {
    if (EngineKingAttacked()) return 0;  // the move leaves the engine's king attacked
    if (BookCandidateFlag == 0) AdjustRootMoveBonus();
    SearchReplies();
    if (NoReplyFlag == 0) {
        if (ReplyMatesEngine) return 0;
        // The first accepted move is the answer whatever its score: a score at or below the
        // starting best must not leave an earlier search's move standing as the one found.
        const bool first = NoMoveFlag != 0;
        NoMoveFlag = 0;
        if (ReplyBest > RootBest) {
            BestMove = RootMove;
            RootBest = ReplyBest;
        } else if (first) {
            BestMove = RootMove;
        }
        return 0;
    }
    // No legal reply: the move mates, unless it is a pawn drop.
    if (RootMove.from == DropCode(kPawn, true)) return 0;
    BestMove = RootMove;
    NoMoveFlag = 0;
    return 1;
}

void AdjustRootMoveBonus() {
    const Move& m = RootMove;
    if (m.piece == kGoteKing) {
        LeafScore = AddScore(LeafScore, -2);
        return;
    }
    if (IsDropCode(m.from)) return;
    // Behind the origin, toward rank 1: does the move uncover the engine's rook or dragon? A move
    // straight back along the file meets its own piece first.
    int s = m.from - 10;
    while (EngineBoard[s] == kEmpty) s -= 10;
    const Piece c = EngineBoard[s];
    if (s != m.to && IsEnginePiece(c) && BaseKind(c) == kRook) LeafScore = AddScore(LeafScore, 2);
}

// ---------------------------------------------------------------------------------------------
// Replies.

void SearchReplies() {
    RootScore = LeafScore;
    ReplyBest = kReplyBestStart;
    NoReplyFlag = 0xFFFF;
    ReplyMatesEngine = false;
    BuildAttackTables(Attack2, DestList2);
    std::memset(Done2, 0, sizeof Done2);
    CurMovePtr = &ReplyMove;
    (void)(TryRecaptures() || TryReplyEscapes() || TryReplyDrops() || TryRemainingReplies());
    CurMovePtr = &RootMove;
}

int TryRecaptures() {
    const Square target = RootMove.to;
    ScratchList list(kAttackerListBytes);
    ListAttackersOf(target, list.data());
    const int n = SenteAttackerCount;
    for (int i = 0; i < n; ++i)
        if (TryReplyPieceMoves(list.data()[i], target)) return 1;
    return 0;
}

int TryReplyEscapes() {
    for (const uint8_t* t = DestOf(DestList2, RootMove.to); *t; ++t)
        if (IsOpponentPiece(EngineBoard[*t]) && TryReplyPieceMoves(*t, 0)) return 1;
    return 0;
}

int TryReplyDrops() {
    return ForSquaresAscending([](Square s) {
        const AttackCount a = AttackOf(Attack2, s);
        if (EngineBoard[s] != kEmpty || (a.sente == 0 && a.gote != 0)) return 0;
        for (int kind : kDropOrder) {
            if (EngineHands[kind] == 0) continue;
            ReplyMove = Move{DropCode(kind, false), uint8_t(kind), s, kNoCapture};
            if (IsDoublePawnDrop() || MustPromote()) continue;
            if (SearchReply()) return 1;
        }
        return 0;
    });
}

int TryRemainingReplies() {
    return ForSquaresAscending(
        [](Square s) { return IsOpponentPiece(EngineBoard[s]) ? TryReplyPieceMoves(s, 0) : 0; });
}

int TryReplyPieceMoves(Square s, Square first) {
    uint8_t& done = Done2[TableIndex(s)];
    if (done) return 0;
    done = 1;
    const Piece p = EngineBoard[s];
    if (first) {
        ReplyMove = Move{s, p, first, kNoCapture};
        if (TryReplyWithPromotion()) return 1;
    }
    for (const uint8_t* t = DestOf(DestList2, s); *t; ++t) {
        if (*t == first || IsOpponentPiece(EngineBoard[*t])) continue;
        ReplyMove = Move{s, p, *t, kNoCapture};
        if (TryReplyWithPromotion()) return 1;
    }
    return 0;
}

int TryReplyWithPromotion() {
    return TryWithPromotion(SearchReply);
}

int SearchReply() {
    LeafScore = RootScore;
    MakeEngineMove();
    const int result = EvaluateReply();
    UnmakeEngineMove();
    return result;
}

int EvaluateReply() {
    if (OpponentKingAttacked()) return 0;  // the reply leaves the opponent's king attacked
    EvaluateLeaf();
    if (MatedFlag == 0) {
        NoReplyFlag = 0;
        if (LeafScore < ReplyBest) {
            ReplyBest = LeafScore;
            if (LeafScore <= RootBest) return 1;  // this root move can no longer become best
        }
        return 0;
    }
    // A pawn drop that mates is no legal reply at all.
    if (ReplyMove.from == DropCode(kPawn, false)) return 0;
    NoReplyFlag = 0;
    ReplyBest = kMatedScore;
    ReplyMatesEngine = true;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The leaf.

void EvaluateLeaf() {
    ++SearchLeafCount;
    LeafMaterial = LeafScore;
    CurMovePtr = LeafMove;
    BuildAttackTables(Attack3, DestList3);
    // Decided afresh at every leaf: is the engine's king attacked here?
    const uint8_t king = FindKing(kGoteKing);
    MatedFlag = (king != kNoKing && AttackOf(Attack3, king).sente > 0) ? kMated : 0;
    AnalyseFollowUps();
    if (MatedFlag) {
        LeafScore = kMatedScore;
    } else {
        BuildControlMap();
        LeafScore = AddScore(LeafMaterial, SumEvaluation());
    }
    CurMovePtr = &ReplyMove;
}
