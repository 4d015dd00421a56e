// A stream of bytes from the link partner: the byte receiver takes it line by line as the
// view's timer does, each complete line is classified, a chat text is shown, and a move line is
// decoded against a few fixed positions with either side to move, checked by the rules of
// received moves and, when legal, made and taken back.
#include <cstring>
#include <string>

#include "app/core/setups.h"
#include "fuzz/fuzz_check.h"
#include "link/core/receive.h"
#include "link/core/wire_codec.h"
#include "link/link_state.h"
#include "platform/text_sjis.h"
#include "rules/move_rules.h"
#include "rules/position.h"

namespace {

class InputBytes : public LinkByteSource {
public:
    InputBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool ReadByte(uint8_t* b) override {
        if (pos_ >= size_) return false;
        *b = data_[pos_++];
        return true;
    }
    bool Done() const { return pos_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

GamePos EvenStart() {
    GamePos pos;
    uint8_t box[kPieceBoxKinds];
    BuildEvenGame(pos, box);
    return pos;
}

// A middle game: every kind in both hands, promoted pieces of both sides, pieces that may or
// must promote on their next move.
GamePos MiddleGame() {
    GamePos pos = EvenStart();
    auto at = [&](int file, int rank) -> Piece& { return pos.board[MakeSquare(file, rank)]; };
    at(7, 3) = kEmpty;
    at(7, 4) = kPawn;  // may take on 7三 and promote
    at(2, 2) = kEmpty;
    at(5, 5) = kDragon;
    at(4, 5) = kGoteBit | kHorse;
    at(1, 2) = kLance;              // must promote on 1一
    at(8, 6) = kGoteBit | kKnight;  // must promote on rank 8
    at(3, 7) = kGoteBit | kTokin;
    for (int k = kRook; k <= kPawn; ++k) {
        pos.hands[HandIndex(k, false)] = 1;
        pos.hands[HandIndex(k, true)] = 2;
    }
    return pos;
}

// The mate in three that two copies of the game played each other (tests/e2e): the recorded
// session's lines (corpus two-copies-*) fit it.
GamePos MateInThree() {
    // The board's frame and the hands' unused pair come from the even start.
    GamePos pos = EvenStart();
    uint8_t box[kPieceBoxKinds];
    BuildMateProblem(pos, box);  // the gote king on 5一 and every other piece in gote's hand
    auto place = [&](Piece p, int file, int rank) {
        pos.board[MakeSquare(file, rank)] = p;
        if (p != kSenteKing && p != kGoteKing) --pos.hands[HandIndex(BaseKind(p), true)];
    };
    pos.board[MakeSquare(5, 1)] = kEmpty;
    place(kGoteKing, 1, 1);
    place(kGoteBit | kSilver, 1, 2);
    place(kBishop, 1, 3);
    place(kSenteKing, 9, 9);
    for (const Piece k : {kBishop, kKnight, kPawn}) {
        --pos.hands[HandIndex(k, true)];
        ++pos.hands[HandIndex(k, false)];
    }
    return pos;
}

void CheckMoveLine() {
    static const GamePos positions[] = {EvenStart(), MiddleGame(), MateInThree()};
    for (const GamePos& pos : positions) {
        for (const SideWord side : {kSenteToMove, kGoteToMove}) {
            const bool gote = side == kGoteToMove;
            Move m{};
            if (DecodeMoveLine(LinkLine, pos, side, &m) != 1) continue;
            FUZZ_CHECK(m.captured == pos.board[m.to]);
            CurrentPos = pos;
            SideToMove = side;
            const int legal = gote ? ValidateRemoteGoteMove(&m) : ValidateRemoteSenteMove(&m);
            FUZZ_CHECK(std::memcmp(&CurrentPos, &pos, sizeof pos) == 0);
            if (legal != kMoveLegal) continue;
            // A legal move is one the line names exactly, and it can be made and taken back.
            FUZZ_CHECK(IsBoardSquare(m.to));
            FUZZ_CHECK(IsBoardSquare(m.from) ||
                       m.from == (gote ? kGoteDropBase : kSenteDropBase) + m.piece);
            const MoveLine back = EncodeMoveLine(m, !gote);
            FUZZ_CHECK(std::memcmp(back.data(), LinkLine, 7) == 0);
            ApplyMove(&m);
            UndoMove(&m);
            FUZZ_CHECK(std::memcmp(&CurrentPos, &pos, sizeof pos) == 0);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetReceiveBuffer();
    ChatText.clear();
    ModemWaiting = 0;
    InputBytes source(data, size);
    for (size_t turn = 0; turn <= 2 * size + 2; ++turn) {
        const int received = ReceiveLinkBytes(&source);
        FUZZ_CHECK(LinkLineCount >= 0 && LinkLineCount <= 8);
        const int kind = ClassifyReceived();
        switch (received) {
            case kReceiveChat:
                FUZZ_CHECK(kind == kClassChat);
                break;
            case kReceiveResigned:
                FUZZ_CHECK(kind == kClassResign);
                break;
            case kReceiveSuspended:
                FUZZ_CHECK(kind == kClassSuspend);
                break;
            default:
                FUZZ_CHECK(received == kReceiveIdle);
        }
        if (kind == kClassChat) {
            // Kept to its limit and shown in the chat window as it came.
            FUZZ_CHECK(ChatText.size() <= kChatTextLimit);
            plat::SjisToUtf8(ChatText);
        } else if (kind == kClassMove) {
            FUZZ_CHECK(LinkLineCount == 8 && LinkLine[8] == 0);
            CheckMoveLine();
            ResetReceiveBuffer();  // as the turn loop does once the line is taken
        } else if (kind == kClassNothing && source.Done()) {
            return 0;
        }
    }
    // Each turn takes at least one byte or a complete line: the bytes must have run out.
    FUZZ_CHECK(source.Done());
    return 0;
}
