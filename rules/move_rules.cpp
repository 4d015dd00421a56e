// The rules of entered and received moves and the position checks.
#include "rules/move_rules.h"

#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/position.h"

namespace {

constexpr Piece kGoteKnight = GotePiece(kKnight);
constexpr Piece kGotePawn = GotePiece(kPawn);

Board& B() {
    return CurrentPos.board;
}

// A cell a piece of side `gote` may move to: on the board and empty or holding an enemy piece.
bool Enterable(Piece cell, bool gote) {
    if (cell == kOffBoard) return false;
    return cell == kEmpty || IsGotePiece(cell) != gote;
}

bool Listed(const uint8_t* list, int to) {
    for (const uint8_t* p = list; *p; ++p)
        if (*p == to) return true;
    return false;
}

// Attackers of the king of the side named after `piece` stands on `to` (and, for a received
// board move, after `from` was emptied). Every cell touched is put back.
bool KingLeftAttacked(bool gote, int from, int to, Piece piece) {
    Board& b = B();
    const Piece savedFrom = from >= 0 ? b[from] : kEmpty;
    const Piece savedTo = b[to];
    if (from >= 0) b[from] = kEmpty;
    b[to] = piece;
    bool attacked = false;
    if (const Square king = FindKingSquare(gote ? kGoteKing : kSenteKing)) {
        AttackerEntry list[kAttackerListEntries];
        if (gote) {
            FindSenteAttackers(king, list);
            attacked = list[0].sente > 0;
        } else {
            FindGoteAttackers(king, list);
            attacked = list[0].gote > 0;
        }
    }
    b[to] = savedTo;
    if (from >= 0) b[from] = savedFrom;
    return attacked;
}

// The code a board move leaves on its destination (the promotion bit turned into a promoted
// piece).
Piece StandingCode(uint8_t piece) {
    return PromotesNow(piece) ? PromotedPiece(piece) : piece;
}

int Refuse(int voice) {
    HostPlayVoice(voice);
    return kMoveRefused;
}

// Steps common to a person's and a partner's drop, once the king test has passed: 0 when the
// drop is legal, else the voice that names the refusal.
int DropFault(bool gote, const Move* m) {
    if (m->captured != kNoCapture || B()[m->to] != kEmpty) return kVoiceCannotGoThere;
    const int hasMoves =
        gote ? GotePieceHasMoves(m->to, m->piece) : SentePieceHasMoves(m->to, m->piece);
    if (!hasMoves) return kVoiceDeadPiece;
    if (BaseKind(m->piece) == kPawn) {
        if (!(gote ? NoGotePawnOnFile(m->to) : NoSentePawnOnFile(m->to))) return kVoiceTwoPawns;
        // A pawn dropped right in front of the enemy king must leave it an answer.
        const int kingSq = gote ? m->to + 10 : m->to - 10;
        if (B()[kingSq] == (gote ? kSenteKing : kGoteKing)) {
            ApplyMove(m);
            const int answerable =
                gote ? GotePawnDropAnswerable(m->to) : SentePawnDropAnswerable(m->to);
            UndoMove(m);
            if (!answerable) return kVoicePawnDropMate;
        }
    }
    return 0;
}

int ValidateEntered(bool gote, Move* m) {
    const Piece standing = gote ? GotePiece(m->piece) : m->piece;
    if (KingLeftAttacked(gote, -1, m->to, standing)) return Refuse(kVoiceKingLeftInCheck);

    if (IsDropCode(m->from)) {
        const int fault = DropFault(gote, m);
        return fault ? Refuse(fault) : kMoveLegal;
    }

    uint8_t dest[kDestinationListBytes];
    if (ListPieceDestinations(m->from, m->piece, dest) == 0 || !Listed(dest, m->to))
        return Refuse(kVoiceCannotGoThere);
    const int rule = gote ? GotePromotionRule(m->from, m->to, m->piece)
                          : SentePromotionRule(m->from, m->to, m->piece);
    if (rule == -1) {
        m->piece |= kPromoteFlag;
    } else if (rule == 1) {
        int answer;
        {
            ClockHold hold;  // the clock does not run while the question is open
            answer = HostShowMessage("成りますか？", RulesHost::Buttons::YesNoCancel);
        }
        if (answer == RulesHost::kYes) {
            m->piece |= kPromoteFlag;
        } else if (answer != RulesHost::kNo) {
            return kMoveCancelled;
        }
    }
    return kMoveLegal;
}

// A received move must describe a move of this position before its legality is looked at:
// the origin a board square holding exactly the piece named (or a drop code of the side's
// own, of an unpromoted kind that is in hand), the destination a board square, and a promotion
// only of a piece that can promote at all.
bool FitsPosition(bool gote, const Move* m) {
    if (!IsBoardSquare(m->to)) return false;
    if (IsDropCode(m->from)) {
        // Drops name the bare kind; gote's may carry the side bit as well.
        const int bare = gote ? (m->piece & ~kGoteBit) : m->piece;
        if (bare < kRook || bare > kPawn) return false;
        if (m->from != DropCode(bare, gote)) return false;
        return CurrentPos.hands[HandIndex(bare, gote)] > 0;
    }
    if (!IsBoardSquare(m->from)) return false;
    const Piece onFrom = B()[m->from];
    if (onFrom != WithoutPromoteFlag(m->piece) || IsGotePiece(onFrom) != gote) return false;
    if (PromotesNow(m->piece)) {
        const int k = Kind(onFrom);
        if (k == kKing || k == kGold || IsPromoted(onFrom)) return false;
    }
    return true;
}

int ValidateReceived(bool gote, const Move* m) {
    const int fault = ReceivedMoveFault(gote, m);
    return fault ? Refuse(fault) : kMoveLegal;
}

}  // namespace

int ReceivedMoveFault(bool gote, const Move* m) {
    if (!FitsPosition(gote, m)) return kVoiceCannotGoThere;
    const bool drop = IsDropCode(m->from);
    const Piece standing =
        drop ? (gote ? GotePiece(m->piece) : m->piece) : StandingCode(uint8_t(m->piece));
    if (KingLeftAttacked(gote, drop ? -1 : m->from, m->to, standing)) return kVoiceKingLeftInCheck;

    if (drop) return DropFault(gote, m);

    uint8_t dest[kDestinationListBytes];
    if (ListPieceDestinations(m->from, B()[m->from], dest) == 0 || !Listed(dest, m->to))
        return kVoiceCannotGoThere;
    return 0;
}

Square FindKingSquare(Piece king) {
    const Board& b = B();
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (b[s] == king) return Square(s);
    return 0;
}

int IsEvenStartPosition() {
    if (SideToMove != kSenteToMove) return 0;
    const Board& b = B();
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 9; ++i) {
            const uint8_t v = EvenStartRows[10 * row + i];
            if (b[109 - 10 * row - i] != v) return 0;
            const uint8_t gote = (v == kEmpty || v == kOffBoard) ? v : GotePiece(v);
            if (b[21 + 10 * row + i] != gote) return 0;
        }
    }
    return 1;
}

void FindGoteAttackers(Square s, AttackerEntry* list) {
    int n = 0;
    if (IsBoardSquare(s)) {
        const Board& b = B();
        for (int d = 0; d < 8; ++d) {
            // Toward the gote piece that may attack s in gote's direction d.
            const auto [t, dist] = WalkToPiece(b, s, DirOffset[d + 4]);
            const Piece p = b[t];
            if (IsGotePiece(p) && Reaches(p, OppositeDir(d), dist)) list[++n].gote = uint8_t(t);
        }
        if (b[s - 21] == kGoteKnight) list[++n].gote = uint8_t(s - 21);
        if (b[s - 19] == kGoteKnight) list[++n].gote = uint8_t(s - 19);
    }
    list[0].gote = uint8_t(n);
    list[n + 1].gote = 0;
}

void FindSenteAttackers(Square s, AttackerEntry* list) {
    ListSenteAttackers(s, list);
}

namespace {
// Walks the file of s both ways for `pawn`.
int NoPawnOnFile(Square s, Piece pawn) {
    const Board& b = B();
    if (!IsBoardSquare(s)) return 1;
    for (int t = s; b[t] != kOffBoard; t += 10)
        if (b[t] == pawn) return 0;
    for (int t = s - 10; b[t] != kOffBoard; t -= 10)
        if (b[t] == pawn) return 0;
    return 1;
}
}  // namespace

int NoGotePawnOnFile(Square s) {
    return NoPawnOnFile(s, kGotePawn);
}
int NoSentePawnOnFile(Square s) {
    return NoPawnOnFile(s, kPawn);
}

int SentePromotionRule(int from, int to, int piece) {
    if (IsPromoted(Piece(piece)) || IsDropCode(from)) return 0;
    switch (WithoutPromoteFlag(uint8_t(piece))) {
        case kRook:
        case kBishop:
        case kSilver:
            return (to < 51 || from < 51) ? 1 : 0;
        case kKnight:
            return to >= 51 ? 0 : to < 41 ? -1 : 1;
        case kLance:
        case kPawn:
            return to >= 51 ? 0 : to < 31 ? -1 : 1;
        default:
            return 0;  // king, gold, the other side's pieces
    }
}

int GotePromotionRule(int from, int to, int piece) {
    if (IsPromoted(Piece(piece)) || IsDropCode(from)) return 0;
    switch (WithoutPromoteFlag(uint8_t(piece))) {
        case GotePiece(kRook):
        case GotePiece(kBishop):
        case GotePiece(kSilver):
            return (to >= 81 || from >= 81) ? 1 : 0;
        case kGoteKnight:
            return to < 81 ? 0 : to < 91 ? 1 : -1;
        case GotePiece(kLance):
        case kGotePawn:
            return to < 81 ? 0 : to < 101 ? 1 : -1;
        default:
            return 0;
    }
}

int SentePieceHasMoves(int s, int piece) {
    if (piece == kKnight && s < 41) return 0;
    if ((piece == kLance || piece == kPawn) && s < 31) return 0;
    return 1;
}

int GotePieceHasMoves(int s, int piece) {
    if ((piece == kKnight || piece == kGoteKnight) && s >= 91) return 0;
    const bool lanceOrPawn =
        piece == kLance || piece == kPawn || piece == GotePiece(kLance) || piece == kGotePawn;
    if (lanceOrPawn && s >= 101) return 0;
    return 1;
}

int CheckPositionRules() {
    const Board& b = B();
    for (int s = 21; s <= 40; ++s)
        if (IsSentePiece(b[s]) && !SentePieceHasMoves(s, b[s])) return kPositionDeadPiece;
    for (int s = 91; s <= 110; ++s)
        if (IsGotePiece(b[s]) && !GotePieceHasMoves(s, b[s])) return kPositionDeadPiece;
    for (int top = 21; top <= 29; ++top) {
        int sente = 0, gote = 0;
        for (int s = top; s <= top + 80; s += 10) {
            if (b[s] == kPawn && ++sente > 1) return kPositionTwoPawns;
            if (b[s] == kGotePawn && ++gote > 1) return kPositionTwoPawns;
        }
    }
    return kPositionRulesOk;
}

int ListPieceDestinations(int from, int piece, uint8_t* out) {
    piece = WithoutPromoteFlag(uint8_t(piece));
    int n = 0;
    const bool gote = IsGotePiece(Piece(piece));
    const Board& b = B();
    auto add = [&](int t) { out[n++] = uint8_t(t); };
    if (piece == kKnight || piece == kGoteKnight) {
        const int first = gote ? from + 19 : from - 21;
        const int second = gote ? from + 21 : from - 19;
        if (Enterable(b[first], gote)) add(first);
        if (Enterable(b[second], gote)) add(second);
    } else {
        const uint8_t* pattern = MovePattern(Piece(piece));
        const int base = gote ? 4 : 0;
        for (int d = 0; d < 8; ++d) {
            const int offset = DirOffset[base + d];
            if (pattern[d] == kOneStep) {
                if (Enterable(b[from + offset], gote)) add(from + offset);
            } else if (pattern[d] == kSlide) {
                for (int t = from + offset; Enterable(b[t], gote); t += offset) {
                    add(t);
                    if (b[t] != kEmpty) break;  // the first enemy piece ends the line
                }
            }
        }
    }
    out[n] = 0;
    return n;
}

int ValidateSenteMove(Move* m) {
    return ValidateEntered(false, m);
}
int ValidateGoteMove(Move* m) {
    return ValidateEntered(true, m);
}

int ValidateRemoteSenteMove(const Move* m) {
    return ValidateReceived(false, m);
}
int ValidateRemoteGoteMove(const Move* m) {
    return ValidateReceived(true, m);
}

int ValidatePosition() {
    auto refuse = [](const char* text) {
        HostShowMessage(text, RulesHost::Buttons::Ok);
        return 0;
    };
    switch (CheckPositionRules()) {
        case kPositionTwoPawns:
            return refuse("二歩があります。");
        case kPositionDeadPiece:
            return refuse("死駒があります。");
        default:
            break;
    }
    const Square goteKing = FindKingSquare(kGoteKing);
    if (!goteKing) return refuse("後手玉がありません。");
    const Square senteKing = FindKingSquare(kSenteKing);
    if (!senteKing && SideToMove != kSenteToMove) return refuse("手番が間違ってます。");

    AttackerEntry list[kAttackerListEntries];
    bool check;
    if (SideToMove != kSenteToMove) {
        FindGoteAttackers(senteKing, list);
        check = list[0].gote > 0;
    } else {
        FindSenteAttackers(goteKing, list);
        check = list[0].sente > 0;
    }
    if (check) return refuse("王手がかかってます。");
    return 1;
}
