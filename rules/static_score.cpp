// The leaf's control map and static sum.
#include "rules/static_score.h"

#include "rules/follow_ups.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "rules/search.h"

int8_t ControlMap[kTableEntries];

namespace {

int8_t& MapOf(int s) {
    return ControlMap[TableIndex(s)];
}

// The board value of what stands on s in the leaf position (0 for an empty square).
int8_t BoardValueAt(int s) {
    return int8_t(BoardValue(EngineBoard[s]));
}

// A positive entry becomes 0: the piece there is no asset after the follow-up.
void ClearGains(const uint8_t* list) {
    for (; *list; ++list)
        if (MapOf(*list) > 0) MapOf(*list) = 0;
}

}  // namespace

int SquareControlValue(Square s, AttackCount a) {
    const Piece c = EngineBoard[s];
    if (c == kEmpty) return a.gote > a.sente ? 1 : a.gote < a.sente ? -1 : 0;
    if (!IsEnginePiece(c)) return -BoardValue(c);
    if (a.sente == 0) return BoardValue(c);
    if (a.gote == 0) return -HandValue(c);
    // Attacked and defended: even, except a pawn that no opponent pawn blocks keeps its worth.
    if (c == GotePiece(kPawn) && EngineBoard[s + 10] != kPawn) return BoardValue(c);
    return 0;
}

void BuildControlMap() {
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (IsBoardSquare(s))
            MapOf(s) = int8_t(SquareControlValue(Square(s), AttackOf(Attack3, s)));
    if (ThreatFrom == 0) return;

    // The best follow-up, credited with the values of the leaf position (it is not on the board).
    ClearGains(BestExposedList);
    for (const uint8_t* p = BestGainsList; *p; ++p) MapOf(*p) = BoardValueAt(*p);
    if (!IsDropCode(ThreatFrom)) MapOf(ThreatFrom) = BoardValueAt(ThreatFrom);
    MapOf(ThreatTo) = BoardValueAt(ThreatTo);
    // The exchange: the engine's pieces lost on the square, then the opponent's, alternately.
    bool engineSide = true;
    for (const uint8_t* p = BestExchangeList; *p; ++p, engineSide = !engineSide) {
        if (engineSide) {
            if (!IsDropCode(*p)) MapOf(*p) = int8_t(-HandValue(EngineBoard[*p]));
        } else {
            MapOf(*p) = int8_t(HandValue(EngineBoard[*p]));
        }
    }
    ClearGains(BestThreatenedList);
}

int16_t SumEvaluation() {
    // Unsigned, so that any evaluation level wraps instead of overflowing; only 16 bits remain.
    uint32_t sum = 0;
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (IsBoardSquare(s)) sum += uint32_t(int32_t(MapOf(s)));

    int own = 2, opponent = 2;
    if (InCheckEver == 0) {
        const bool computerIsSente = SideToMove == kSenteToMove;
        own = computerIsSente ? EvalLevelSente : EvalLevelGote;
        opponent = computerIsSente ? EvalLevelGote : EvalLevelSente;
    }

    const uint8_t king = FindKing(kGoteKing);
    if (king != kNoKing) {
        for (int d = 0; d < 8; ++d) {
            const int n = king + DirOffset[d];
            const Piece c = EngineBoard[n];
            if (c == kOffBoard) continue;
            const AttackCount a = AttackOf(Attack3, n);
            if (c == kEmpty)
                sum += uint32_t(int(a.gote) - int(a.sente) - 1);
            else if (IsEnginePiece(c))
                sum += uint32_t(own);
            else
                sum -= uint32_t(opponent);
        }
    }

    const uint8_t theirs = FindKing(kSenteKing);
    if (theirs != kNoKing) {
        for (int d = 0; d < 8; ++d) {
            const int n = theirs + DirOffset[d];
            if (EngineBoard[n] == kOffBoard) continue;
            const AttackCount a = AttackOf(Attack3, n);
            sum += uint32_t(int(a.gote) - int(a.sente) + 1);
        }
    }
    return int16_t(uint16_t(sum));
}
