// The leaf's follow-up analysis: candidate moves, their scoring and the exchange.
#include "rules/follow_ups.h"

#include <cstring>

uint8_t FollowFlags[kTableEntries];
int16_t ThreatBest = 0;
uint8_t ThreatFrom = 0;
uint8_t ThreatTo = 0;
uint8_t BestExposedList[kLineListBytes];
uint8_t BestGainsList[kLineListBytes];
uint8_t BestExchangeList[kExchangeListBytes];
uint8_t BestThreatenedList[kLineListBytes];
int8_t OpenedLines[kLineListBytes];

namespace {

// The lists of the follow-up being scored.
uint8_t ExposedList[kLineListBytes];
uint8_t GainsList[kLineListBytes];
uint8_t ExchangeList[kExchangeListBytes];
int ExchangeCount = 0;
uint8_t ThreatenedList[kLineListBytes];
uint8_t ReplyThreatList[kLineListBytes];

// The engine's hand kinds in the order they are offered: the cheapest first.
constexpr uint8_t kDropOrder[7] = {kPawn, kLance, kKnight, kSilver, kGold, kBishop, kRook};

bool IsBoardMove(const Move& m) {
    return !IsDropCode(m.from);
}

uint8_t& Flags(int s) {
    return FollowFlags[TableIndex(s)];
}
AttackCount Leaf(int s) {
    return AttackOf(Attack3, s);
}

// The first cell from s on in `off` that is not empty.
int FirstAlong(int s, int off) {
    return WalkToPiece(EngineBoard, s, off).square;
}

// Appends a square to a 0-terminated list of kLineListBytes.
void Append(uint8_t* list, int s) {
    int n = 0;
    while (list[n] != 0) ++n;
    if (n + 1 < kLineListBytes) {
        list[n] = uint8_t(s);
        list[n + 1] = 0;
    }
}

void AppendExchange(uint8_t origin) {
    if (ExchangeCount + 1 < kExchangeListBytes) {
        ExchangeList[ExchangeCount++] = origin;
        ExchangeList[ExchangeCount] = 0;
    }
}

// An engine pawn that the engine defends in the leaf position is never counted as exposed,
// shielded or relieved.
bool IsDefendedPawn(int s) {
    return EngineBoard[s] == GotePiece(kPawn) && Leaf(s).gote > 0;
}

// For each offset of OpenedLines, the first piece from m.from on: an engine piece there has lost
// the cover of the piece that moved away.
void ListExposedPieces(int from) {
    for (const int8_t* v = OpenedLines; *v != 0; ++v) {
        const int t = FirstAlong(from, *v);
        if (!IsEnginePiece(EngineBoard[t]) || IsDefendedPawn(t)) continue;
        Append(ExposedList, t);
        LeafScore = AddScore(LeafScore, -BoardValue(EngineBoard[t]));
    }
}

// For each opponent slider whose line reaches `to`, the first piece beyond it: an engine piece
// that only that slider attacked is now shielded.
void ListGainsThroughSquare(int to) {
    for (const int8_t* v = OpenedLines; *v != 0; ++v) {
        const int t = FirstAlong(to, *v);
        if (!IsEnginePiece(EngineBoard[t]) || Leaf(t).sente != 1 || IsDefendedPawn(t)) continue;
        Append(GainsList, t);
        LeafScore = AddScore(LeafScore, BoardValue(EngineBoard[t]));
    }
}

// The squares the captured piece attacked: an engine piece there that only it attacked is
// relieved.
void ListGainsNowDefended(const Move& m) {
    for (const uint8_t* d = DestOf(DestList3, m.to); *d != 0; ++d) {
        const int t = *d;
        if (t == m.from) continue;
        if (!IsEnginePiece(EngineBoard[t]) || Leaf(t).sente != 1 || IsDefendedPawn(t)) continue;
        Append(GainsList, t);
        LeafScore = AddScore(LeafScore, BoardValue(EngineBoard[t]));
    }
}

// The engine pieces that the opponent's last capturer (on CurMovePtr->to) hits along its pattern,
// except those the engine defends that are worth less than the capturer was before it promoted.
void ListPiecesAttackedByMover() {
    const int s = CurMovePtr->to;
    const Piece c = EngineBoard[s];
    const int moverValue = BoardValue(CurMovePtr->piece);
    const uint8_t* pattern = MovePattern(c);
    for (int d = 0; d < 8; ++d) {
        if (pattern[d] == kNoStep) continue;
        const int t = pattern[d] == kSlide ? FirstAlong(s, DirOffset[d]) : s + DirOffset[d];
        const Piece p = EngineBoard[t];
        if (!IsEnginePiece(p)) continue;
        if (Leaf(t).gote > 0 && BoardValue(p) < moverValue) continue;
        Append(ThreatenedList, t);
        LeafScore = AddScore(LeafScore, -BoardValue(p));
    }
}

// The engine pieces that the reply's piece still hits after the follow-up, defended or not.
void ListLossesToReplyPiece() {
    ReplyThreatList[0] = 0;
    const int r = ReplyMove.to;
    const Piece c = EngineBoard[r];
    if (!IsOpponentPiece(c)) return;
    const uint8_t* pattern = MovePattern(c);
    for (int d = 0; d < 8; ++d) {
        if (pattern[d] == kNoStep) continue;
        const int t = pattern[d] == kSlide ? FirstAlong(r, DirOffset[d]) : r + DirOffset[d];
        if (IsEnginePiece(EngineBoard[t])) Append(ReplyThreatList, t);
    }
    for (const uint8_t* t = ReplyThreatList; *t != 0; ++t)
        LeafScore = AddScore(LeafScore, -BoardValue(EngineBoard[*t]));
}

// Picks the attacker of least board value among `n` squares (the first among equals).
int Cheapest(const uint8_t* squares, int n) {
    int best = squares[0];
    for (int i = 1; i < n; ++i)
        if (BoardValue(EngineBoard[squares[i]]) < BoardValue(EngineBoard[best])) best = squares[i];
    return best;
}

// Chooses the capturer of one side on CurMovePtr->to, or 0 when that side does not capture:
// it has no attacker, or the other side defends the square and the capturer would be the king
// or is worth more than the piece it takes.
int ChooseCapturer(bool engine) {
    ScratchList list(kAttackerListBytes);
    ListAttackers(list.data());
    const int own = engine ? GoteAttackerCount : SenteAttackerCount;
    const int other = engine ? SenteAttackerCount : GoteAttackerCount;
    if (own == 0) return 0;
    const int from = Cheapest(list.data() + (engine ? kGoteAttackersAt : 0), own);
    const Piece p = EngineBoard[from];
    const int s = CurMovePtr->to;
    if (other > 0 && (Kind(p) == kKing || BoardValue(EngineBoard[s]) < BoardValue(p))) return 0;
    return from;
}

// Makes the capture from `from` on the current move's square in the next slot, promoted when
// it may, runs `next` and takes the capture back.
void Capture(int from, void (*next)()) {
    Move* const prev = CurMovePtr;
    Move* const m = prev + 1;
    *m = Move{uint8_t(from), EngineBoard[from], prev->to, kNoCapture};
    CurMovePtr = m;
    if (CannotPromote() == 0) m->piece |= kPromoteFlag;
    AppendExchange(prev->from);
    MakeEngineMove();
    next();
    UnmakeEngineMove();
    CurMovePtr = prev;
}

bool SlotLeft() {
    return CurMovePtr + 1 < LeafMove + kLeafMoveSlots;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The exchange.

void ExchangeStepOpponent() {
    const int from = SlotLeft() ? ChooseCapturer(false) : 0;
    if (from == 0) return;
    Capture(from, ExchangeStepEngine);
}

void ExchangeStepEngine() {
    const int from = SlotLeft() ? ChooseCapturer(true) : 0;
    if (from == 0) {
        ListPiecesAttackedByMover();
        return;
    }
    Capture(from, ExchangeStepOpponent);
}

// ---------------------------------------------------------------------------------------------
// Scoring.

void TryFollowUp(const Move& m) {
    LeafMove[0] = m;
    CurMovePtr = LeafMove;
    LeafScore = 0;
    MakeEngineMove();
    ScoreFollowUp();
    UnmakeEngineMove();
}

void ScoreFollowUp() {
    const Move& m = LeafMove[0];
    if (EngineKingAttacked() != 0) return;  // illegal: dropped without a score
    MatedFlag = 0;
    ExposedList[0] = GainsList[0] = ThreatenedList[0] = 0;
    ExchangeCount = 0;
    ExchangeList[0] = 0;

    ExchangeStepOpponent();

    if (IsBoardMove(m)) {
        if (Leaf(m.from).sente > 0) LeafScore = AddScore(LeafScore, BoardValue(m.piece));
        ListOpenedLines(m.from);
        ListExposedPieces(m.from);
    }
    if (m.captured == kNoCapture) {
        ListOpenedLines(m.to);
        ListGainsThroughSquare(m.to);
    } else {
        ListGainsNowDefended(m);
    }
    ListLossesToReplyPiece();

    if (LeafScore > ThreatBest) {
        ThreatBest = LeafScore;
        ThreatFrom = m.from;
        ThreatTo = m.to;
        std::memcpy(BestExposedList, ExposedList, sizeof ExposedList);
        std::memcpy(BestGainsList, GainsList, sizeof GainsList);
        std::memcpy(BestExchangeList, ExchangeList, sizeof ExchangeList);
        std::memcpy(BestThreatenedList, ThreatenedList, sizeof ThreatenedList);
    }
}

// ---------------------------------------------------------------------------------------------
// Line scans.

void ListOpenedLines(uint8_t s) {
    int n = 0;
    if (!IsDropCode(s)) {
        for (int d = 0; d < 8; ++d) {
            const Piece p = EngineBoard[FirstAlong(s, DirOffset[d + 4])];
            if (IsOpponentPiece(p) && Slides(p, d)) OpenedLines[n++] = int8_t(DirOffset[d]);
        }
    }
    OpenedLines[n] = 0;
}

void ListLineTargets(Square s, uint8_t* out) {
    out[0] = 0;
    for (const int8_t* v = OpenedLines; *v != 0; ++v) {
        const int t = FirstAlong(s, *v);
        if (IsEnginePiece(EngineBoard[t])) Append(out, t);
    }
}

void FindSlidersBehindSquare(uint8_t* out) {
    out[0] = 0;
    const Move& r = RootMove;
    if (!IsBoardMove(r) || EngineBoard[r.from] != kEmpty) return;
    for (int d = 0; d < 8; ++d) {
        const int t = FirstAlong(r.from, DirOffset[d]);
        const Piece p = EngineBoard[t];
        if (IsEnginePiece(p) && Slides(p, d)) Append(out, t);
    }
}

void ListSliderTargets(uint8_t* out) {
    int n = 0;
    const int r = ReplyMove.to;
    const Piece c = EngineBoard[r];
    const bool slider = c == kRook || c == kBishop || c == kDragon || c == kHorse || c == kLance;
    if (slider) {
        for (int d = 0; d < 8; ++d) {
            if (!Slides(c, d)) continue;
            const int off = DirOffset[d];
            if (EngineBoard[r + off] != kEmpty) continue;  // nothing to put between
            const int t = FirstAlong(r, off);
            if (!IsEnginePiece(EngineBoard[t])) continue;
            out[n++] = uint8_t(t);
            out[n++] = uint8_t(int8_t(-off));
        }
    }
    out[n] = 0;
}

// ---------------------------------------------------------------------------------------------
// Expansion of one piece or square.

void TryEscapeMoves(Square f) {
    uint8_t& flags = Flags(f);
    if (flags != 0) return;
    flags |= kFollowEscaped | kFollowInterposed;
    const Piece p = EngineBoard[f];
    for (const uint8_t* d = DestOf(DestList3, f); *d != 0; ++d) {
        const int t = *d;
        const Piece c = EngineBoard[t];
        if (IsEnginePiece(c)) continue;
        // An empty square that the opponent attacks and only this piece covers.
        if (c == kEmpty && Leaf(t).sente > 0 && Leaf(t).gote == 1) continue;
        TryFollowUp(Move{f, p, uint8_t(t), kNoCapture});
    }
}

void TryCapturesByPiece(Square f) {
    if (Flags(f) & kFollowEscaped) return;
    const Piece p = EngineBoard[f];
    for (const uint8_t* d = DestOf(DestList3, f); *d != 0; ++d)
        if (IsOpponentPiece(EngineBoard[*d])) TryFollowUp(Move{f, p, *d, kNoCapture});
}

void TryBlockOnSquare(Square s) {
    const int n = Leaf(s).gote;
    if (n == 0) return;
    if (n >= 2) {
        ScratchList list(kAttackerListBytes);
        ListAttackersOf(s, list.data());
        const int count = GoteAttackerCount;
        for (int i = 0; i < count; ++i) {
            const int f = list.data()[kGoteAttackersAt + i];
            uint8_t& flags = Flags(f);
            if (flags & kFollowInterposed) continue;
            flags |= kFollowInterposed;
            TryFollowUp(Move{uint8_t(f), EngineBoard[f], s, kNoCapture});
        }
    }
    TryBlockDrops(s);
}

void TryBlockDrops(Square s) {
    uint8_t& flags = Flags(s);
    if (flags & kFollowDropTried) return;
    flags |= kFollowDropTried;
    for (uint8_t kind : kDropOrder) {
        if (EngineHands[kEngineHandOwn + kind] == 0) continue;
        LeafMove[0] = Move{DropCode(kind, true), GotePiece(kind), s, kNoCapture};
        CurMovePtr = LeafMove;
        if (IsDoublePawnDrop() || MustPromote()) continue;
        TryFollowUp(LeafMove[0]);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The candidate categories.

void TryEscapesOfThreatened() {
    for (const uint8_t* d = DestOf(DestList3, ReplyMove.to); *d != 0; ++d)
        if (IsEnginePiece(EngineBoard[*d])) TryEscapeMoves(*d);
}

void TryEscapesFromOpenedLines() {
    const uint8_t o = ReplyMove.from;
    if (IsDropCode(o)) return;
    ListOpenedLines(o);
    // Scoring recomputes OpenedLines, so the targets are taken before the first try.
    ScratchList targets(kLineListBytes);
    ListLineTargets(o, targets.data());
    for (const uint8_t* t = targets.data(); *t != 0; ++t) TryEscapeMoves(*t);
}

void TryCapturesByRootPiece() {
    if (IsEnginePiece(EngineBoard[RootMove.to])) TryCapturesByPiece(RootMove.to);
}

void TryCapturesByUncoveredSliders() {
    ScratchList sliders(kLineListBytes);
    FindSlidersBehindSquare(sliders.data());
    for (const uint8_t* f = sliders.data(); *f != 0; ++f) TryCapturesByPiece(*f);
}

void TryRecapturesOfReply() {
    const Square r = ReplyMove.to;
    ScratchList list(kAttackerListBytes);
    ListAttackersOf(r, list.data());
    const int count = GoteAttackerCount;
    for (int i = 0; i < count; ++i) {
        const uint8_t f = list.data()[kGoteAttackersAt + i];
        if (Flags(f) & kFollowEscaped) continue;
        TryFollowUp(Move{f, EngineBoard[f], r, kNoCapture});
    }
}

void TryBlocksAgainstReplySlider() {
    ScratchList targets(kSliderTargetBytes);
    ListSliderTargets(targets.data());
    for (const uint8_t* t = targets.data(); *t != 0; t += 2) {
        const int back = int8_t(t[1]);
        for (int s = t[0] + back; EngineBoard[s] == kEmpty; s += back) TryBlockOnSquare(Square(s));
    }
}

void TryBlocksAgainstUncovered() {
    const uint8_t o = ReplyMove.from;
    if (IsDropCode(o)) return;
    ListOpenedLines(o);
    // Scoring recomputes OpenedLines, so the offsets are copied before the first try.
    ScratchList copy(kLineListBytes);
    int8_t* lines = reinterpret_cast<int8_t*>(copy.data());
    std::memcpy(lines, OpenedLines, sizeof OpenedLines);
    for (const int8_t* v = lines; *v != 0; ++v) {
        for (int s = o; EngineBoard[s] == kEmpty; s += *v) TryBlockOnSquare(Square(s));
        for (int s = o - *v; EngineBoard[s] == kEmpty; s -= *v) TryBlockOnSquare(Square(s));
    }
}

// ---------------------------------------------------------------------------------------------

void AnalyseFollowUps() {
    Move* const saved = CurMovePtr;
    ThreatBest = MatedFlag != 0 ? -16384 : -1;
    ThreatFrom = 0;
    ThreatTo = 0;
    std::memset(FollowFlags, 0, sizeof FollowFlags);
    BestExposedList[0] = BestGainsList[0] = BestExchangeList[0] = BestThreatenedList[0] = 0;

    TryEscapesOfThreatened();
    TryEscapesFromOpenedLines();
    TryCapturesByRootPiece();
    TryCapturesByUncoveredSliders();
    TryRecapturesOfReply();
    TryBlocksAgainstReplySlider();
    TryBlocksAgainstUncovered();

    CurMovePtr = saved;
}
