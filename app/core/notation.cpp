// The Japanese notation of a move.
#include "app/core/notation.h"

#include <cstring>

#include "rules/move_rules.h"
#include "rules/position.h"

// The tables are Shift-JIS bytes; the comments show each character.
const uint8_t NotationMarks[4][4] = {
    {0x81, 0xA2, 0, 0},  // △
    {0x81, 0xA3, 0, 0},  // ▲
    {0x90, 0xAC, 0, 0},  // 成
    {0x91, 0xC5, 0, 0},  // 打
};

const uint8_t NotationWords[kNotationWordCount][4] = {
    {0x8D, 0x73, 0, 0},  // 行
    {0x92, 0xBC, 0, 0},  // 直
    {0x8A, 0xF1, 0, 0},  // 寄
    {0x88, 0xF8, 0, 0},  // 引
    {0x89, 0x45, 0, 0},  // 右
    {0x95, 0x73, 0, 0},  // 不
    {0x8F, 0xE3, 0, 0},  // 上
    {0x8D, 0xB6, 0, 0},  // 左
    {0x81, 0x40, 0, 0},  // full-width space
    {0x93, 0xAF, 0, 0},  // 同
    {0x82, 0xC6, 0, 0},  // と
    {0x8D, 0x81, 0, 0},  // 香
    {0x8C, 0x6A, 0, 0},  // 桂
    {0x8B, 0xE2, 0, 0},  // 銀
    {0x94, 0x6E, 0, 0},  // 馬
    {0x97, 0xB4, 0, 0},  // 龍
    {0x95, 0xE0, 0, 0},  // 歩
    {0x8B, 0xE0, 0, 0},  // 金
    {0x8A, 0x70, 0, 0},  // 角
    {0x94, 0xF2, 0, 0},  // 飛
    {0x8B, 0xCA, 0, 0},  // 玉
};

const uint8_t FileDigits[9][3] = {
    {0x82, 0x50, 0}, {0x82, 0x51, 0}, {0x82, 0x52, 0},  // １ ２ ３
    {0x82, 0x53, 0}, {0x82, 0x54, 0}, {0x82, 0x55, 0},  // ４ ５ ６
    {0x82, 0x56, 0}, {0x82, 0x57, 0}, {0x82, 0x58, 0},  // ７ ８ ９
};

const uint8_t RankKanji[9][3] = {
    {0x88, 0xEA, 0}, {0x93, 0xF1, 0}, {0x8E, 0x4F, 0},  // 一 二 三
    {0x8E, 0x6C, 0}, {0x8C, 0xDC, 0}, {0x98, 0x5A, 0},  // 四 五 六
    {0x8E, 0xB5, 0}, {0x94, 0xAA, 0}, {0x8B, 0xE3, 0},  // 七 八 九
};

namespace {

// A character of two bytes, appended at p.
char* Put(char* p, const uint8_t* ch) {
    p[0] = char(ch[0]);
    p[1] = char(ch[1]);
    return p + 2;
}
char* PutWord(char* p, int word) {
    return Put(p, NotationWords[word]);
}

// A square as the mover sees it: f counts files from the mover's right (1 is the rightmost
// file), r ranks from the mover's far side (1 is the rank farthest ahead). For sente these are
// the file and rank themselves; gote sees the board turned.
struct Seen {
    int f;
    int r;
};

Seen SeenBy(int square, bool gote) {
    const int f = SquareFile(square), r = SquareRank(square);
    return gote ? Seen{10 - f, 10 - r} : Seen{f, r};
}

// The position words of a board move of a rook, bishop, gold-like piece, silver, knight,
// dragon or horse, from `from` to `to`, with the same-code pieces `others` (0-closed) that also
// reach `to`. Returns the new end of the text.
class PositionWords {
public:
    PositionWords(int code, int from, int to, const uint8_t* others, bool gote)
        : code_(code), others_(others), gote_(gote), o_(SeenBy(from, gote)), d_(SeenBy(to, gote)) {}

    char* Append(char* p) const {
        switch (Kind(Piece(code_))) {
            case kRook:
                return Rook(p);
            case kBishop:
                return Bishop(p);
            case kGold:
            case kPromotedSilver:
            case kPromotedKnight:
            case kPromotedLance:
            case kTokin:
                return GoldLike(p);
            case kSilver:
                return Silver(p);
            case kKnight:
                return Knight(p);
            case kDragon:
                return Dragon(p);
            case kHorse:
                return Horse(p);
            default:
                return p;
        }
    }

private:
    // The move's direction: forward toward the opponent, backward, or along the rank.
    bool Forward() const { return d_.r < o_.r; }
    bool Backward() const { return d_.r > o_.r; }
    bool Sideways() const { return d_.r == o_.r; }
    // Where the mover came from, against the destination's file.
    bool FromRight() const { return o_.f < d_.f; }
    bool FromLeft() const { return o_.f > d_.f; }
    bool AlongFile() const { return o_.f == d_.f; }

    // The other piece of a rook, bishop, dragon or horse: the first listed one.
    Seen Other() const { return SeenBy(others_[0], gote_); }

    // Whether a listed piece stands at the offset (df files toward the mover's left, dr ranks
    // toward the mover's back) from the destination.
    bool ListedAt(int df, int dr) const {
        for (const uint8_t* q = others_; *q != 0; ++q) {
            const Seen s = SeenBy(*q, gote_);
            if (s.f == d_.f + df && s.r == d_.r + dr) return true;
        }
        return false;
    }
    bool Behind() const { return ListedAt(0, 1); }
    bool BehindRight() const { return ListedAt(-1, 1); }
    bool BehindLeft() const { return ListedAt(1, 1); }
    bool RightOf() const { return ListedAt(-1, 0); }
    bool LeftOf() const { return ListedAt(1, 0); }
    bool AheadRight() const { return ListedAt(-1, -1); }
    bool AheadLeft() const { return ListedAt(1, -1); }

    // Along the rank, the words the rook and the dragon share.
    char* SidewaysLikeRook(char* p) const {
        const Seen x = Other();
        if (x.r != d_.r) return PutWord(p, kWordSideways);
        if (FromRight() && x.f > d_.f) return PutWord(p, kWordRight);
        if (FromLeft() && x.f < d_.f) return PutWord(p, kWordLeft);
        return p;  // the other stands on the mover's own side
    }

    char* Rook(char* p) const {
        const Seen x = Other();
        if (Sideways()) return SidewaysLikeRook(p);
        if (Forward()) return x.r < o_.r ? PutWord(p, kWordGo) : p;
        return x.r > o_.r ? PutWord(p, kWordBack) : p;
    }

    char* Bishop(char* p) const {
        const Seen x = Other();
        if ((Forward() && x.r > d_.r) || (Backward() && x.r < d_.r)) {
            if (FromRight() && x.f > d_.f) return PutWord(p, kWordRight);
            if (FromLeft() && x.f < d_.f) return PutWord(p, kWordLeft);
            return p;
        }
        return PutWord(p, Forward() ? kWordGo : kWordBack);
    }

    char* GoldLike(char* p) const {
        if (Forward() && AlongFile()) return PutWord(p, kWordStraight);
        if (Forward() && FromLeft())
            return PutWord(p, Behind() || BehindRight() ? kWordLeft : kWordUp);
        if (Forward() && FromRight())
            return PutWord(p, Behind() || BehindLeft() ? kWordRight : kWordUp);
        if (Sideways() && FromLeft()) return PutWord(p, RightOf() ? kWordLeft : kWordSideways);
        if (Sideways() && FromRight()) return PutWord(p, LeftOf() ? kWordRight : kWordSideways);
        return PutWord(p, kWordBack);
    }

    char* Silver(char* p) const {
        if (Forward() && AlongFile()) return PutWord(p, kWordStraight);
        if (Forward() && FromLeft()) {
            if (!(Behind() || BehindRight())) return PutWord(p, kWordUp);
            p = PutWord(p, kWordLeft);
            return AheadLeft() ? PutWord(p, kWordUp) : p;
        }
        if (Forward() && FromRight()) {
            if (!(Behind() || BehindLeft())) return PutWord(p, kWordUp);
            p = PutWord(p, kWordRight);
            return AheadRight() ? PutWord(p, kWordUp) : p;
        }
        if (FromLeft()) {
            if (!AheadRight()) return PutWord(p, kWordBack);
            p = PutWord(p, kWordLeft);
            return BehindLeft() ? PutWord(p, kWordBack) : p;
        }
        if (!AheadLeft()) return PutWord(p, kWordBack);
        p = PutWord(p, kWordRight);
        return BehindRight() ? PutWord(p, kWordBack) : p;
    }

    // The knight looks at the board: is there a knight of its code on the square from which the
    // mover's right-hand jump reaches the destination?
    char* Knight(char* p) const {
        const int f = d_.f - 1, r = d_.r + 2;
        bool other = false;
        if (f >= 1 && r <= 9) {
            const int sq = gote_ ? MakeSquare(10 - f, 10 - r) : MakeSquare(f, r);
            other = CurrentPos.board[sq] == code_;
        }
        return PutWord(p, other ? kWordLeft : kWordRight);
    }

    char* Dragon(char* p) const {
        const Seen x = Other();
        if (Sideways()) return SidewaysLikeRook(p);
        if (Backward()) {
            if (x.r >= d_.r) return PutWord(p, kWordBack);
            if (AlongFile() && x.f == d_.f) return p;
            return PutWord(p, x.f > o_.f ? kWordRight : kWordLeft);
        }
        if (x.r <= d_.r) return PutWord(p, kWordGo);
        if (AlongFile()) return x.f != d_.f ? PutWord(p, kWordStraight) : p;
        return PutWord(p, FromRight() ? kWordRight : kWordLeft);
    }

    char* Horse(char* p) const {
        const Seen x = Other();
        if (Sideways()) {
            if (x.r != d_.r) return PutWord(p, kWordSideways);
            return PutWord(p, FromRight() ? kWordRight : kWordLeft);
        }
        if (Forward()) {
            if (x.r <= d_.r) return PutWord(p, kWordGo);
            if (AlongFile()) return PutWord(p, kWordStraight);
            if (FromRight()) return x.f >= d_.f ? PutWord(p, kWordRight) : p;
            return x.f <= d_.f ? PutWord(p, kWordLeft) : p;
        }
        if (x.r >= d_.r) return PutWord(p, kWordBack);
        if (AlongFile()) return PutWord(p, x.f >= o_.f ? kWordRight : kWordLeft);
        if (FromRight()) return x.f >= o_.f ? PutWord(p, kWordRight) : p;
        return x.f <= o_.f ? PutWord(p, kWordLeft) : p;
    }

    int code_;
    const uint8_t* others_;
    bool gote_;
    Seen o_;  // origin
    Seen d_;  // destination
};

}  // namespace

char* AppendPieceName(int piece, char* p) {
    switch (Kind(Piece(piece))) {
        case kKing:
            return PutWord(p, kWordKing);
        case kRook:
            return PutWord(p, kWordRook);
        case kBishop:
            return PutWord(p, kWordBishop);
        case kGold:
            return PutWord(p, kWordGold);
        case kSilver:
            return PutWord(p, kWordSilver);
        case kKnight:
            return PutWord(p, kWordKnight);
        case kLance:
            return PutWord(p, kWordLance);
        case kPawn:
            return PutWord(p, kWordPawn);
        case kDragon:
            return PutWord(p, kWordDragon);
        case kHorse:
            return PutWord(p, kWordHorse);
        case kPromotedSilver:
            return PutWord(Put(p, NotationMarks[kMarkPromote]), kWordSilver);
        case kPromotedKnight:
            return PutWord(Put(p, NotationMarks[kMarkPromote]), kWordKnight);
        case kPromotedLance:
            return PutWord(Put(p, NotationMarks[kMarkPromote]), kWordLance);
        case kTokin:
            return PutWord(p, kWordTokin);
        default:
            return p;  // empty and off-board codes have no name
    }
}

int FindPiecesReaching(Square square, Piece piece, uint8_t* out) {
    AttackerList list;
    const bool gote = IsGotePiece(piece);
    if (gote)
        FindGoteAttackers(square, list.data());
    else
        FindSenteAttackers(square, list.data());
    const int n = gote ? list[0].gote : list[0].sente;
    int found = 0;
    for (int i = 1; i <= n && i < kAttackerListEntries; ++i) {
        const Square s = gote ? list[i].gote : list[i].sente;
        if (CurrentPos.board[s] == piece) out[found++] = s;
    }
    out[found] = 0;
    return found;
}

int FormatMoveNotation(const Move& move, const Move* previous, SideWord mover, char* out) {
    const bool gote = mover != kSenteToMove;
    // Room for the longest text before it is cut: mark, square, a two-character name, two
    // words and 不成.
    char text[2 * 9 + 2] = {};
    char* p = Put(text, NotationMarks[gote ? kMarkGote : kMarkSente]);

    if (previous != nullptr && previous->to == move.to) {
        p = PutWord(PutWord(p, kWordSame), kWordSpace);
    } else {
        p = Put(p, FileDigits[SquareFile(move.to) - 1]);
        p = Put(p, RankKanji[SquareRank(move.to) - 1]);
    }
    p = AppendPieceName(move.piece, p);

    uint8_t others[kAttackerListEntries];
    if (IsDropCode(move.from)) {
        if (FindPiecesReaching(move.to, CurrentPos.board[move.to], others) > 0)
            p = Put(p, NotationMarks[kMarkDrop]);
    } else {
        const Piece code = WithoutPromoteFlag(move.piece);
        const int kind = Kind(code);
        if (kind != kKing && kind != kLance && kind != kPawn &&
            FindPiecesReaching(move.to, code, others) > 0)
            p = PositionWords(code, move.from, move.to, others, gote).Append(p);

        if (PromotesNow(move.piece)) {
            p = Put(p, NotationMarks[kMarkPromote]);
        } else {
            const int rule = gote ? GotePromotionRule(move.from, move.to, move.piece)
                                  : SentePromotionRule(move.from, move.to, move.piece);
            if (rule != 0) p = Put(PutWord(p, kWordNot), NotationMarks[kMarkPromote]);
        }
    }

    int length = int(p - text);
    if (length > kNotationMaxBytes) length = kNotationMaxBytes;  // every character is 2 bytes
    std::memset(out, 0, kNotationFieldBytes);
    std::memcpy(out, text, size_t(length));
    return length;
}
