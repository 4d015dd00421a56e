// The move animations over fixture pictures, with a driven tick count and a scripted pump: each
// pump moves the clock on by a set time, so the frames that a movement takes can be counted, and
// the last picture is compared with a plain redraw of the end position.
#include "app/core/animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/core/setups.h"
#include "platform/ticks.h"
#include "rules/position.h"
#include "tests/app_core/canvas_fixture.h"

using namespace canvas_test;

namespace {

class ScriptedHost : public AnimationHost {
public:
    plat::ManualTicks ticks{5000};
    uint32_t pumpMs = kFrameMs;
    int pumps = 0, repaints = 0, pauses = 0;
    int close = 1;
    std::vector<int> closeLog;
    std::vector<int> voices;
    std::function<void()> onRepaint;

    void PumpFrame() override {
        ++pumps;
        ticks.Advance(pumpMs);
    }
    uint32_t Ticks() override { return plat::TickCount(); }
    void RepaintNow() override {
        ++repaints;
        if (onRepaint) onRepaint();
    }
    int CloseAllowed() override { return close; }
    void EnableCloseBox(int enable) override {
        close = enable;
        closeLog.push_back(enable);
    }
    void PlayVoice(int clip) override { voices.push_back(clip); }
    void Pause() override {
        ++pauses;
        ticks.Advance(1);
    }
};

// A sparse position: the kings, a sente silver on 2四 in front of a gote pawn on 2三, a gote
// rook on 8二 and a sente bishop on 8八, a pawn in each hand.
GamePos TestPosition() {
    GamePos p{};
    uint8_t box[8];
    BuildEvenGame(p, box);
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (s % 10 != 0) p.board[s] = kEmpty;
    p.board[MakeSquare(5, 9)] = kSenteKing;
    p.board[MakeSquare(5, 1)] = kGoteKing;
    p.board[MakeSquare(2, 4)] = kSilver;
    p.board[MakeSquare(2, 3)] = kPawn | kGoteBit;
    p.board[MakeSquare(8, 2)] = kRook | kGoteBit;
    p.board[MakeSquare(8, 8)] = kBishop;
    p.hands[HandIndex(kPawn, false)] = 1;
    p.hands[HandIndex(kPawn, true)] = 1;
    return p;
}

struct AnimFixture : CanvasFixture {
    ScriptedHost host;
    GamePos pos = TestPosition();
    std::vector<draw::Rect> saved;  // SaveUnderRect at every repaint

    AnimFixture() {
        std::fill(sprites.begin() + 8 * 1440, sprites.begin() + 9 * 1440, uint8_t{0});
        HandRest = {kHandStart, kHandStart};
        HeldHandPoint = kHandStart;
        host.onRepaint = [this] { saved.push_back(saveRect); };
    }

    static void RedrawAll(draw::BoardCanvas& c, const GamePos& p, bool flipped) {
        for (int code = 21; code <= 109; ++code) c.RedrawCell(code, p, flipped);
        for (int k = 1; k <= 7; ++k) c.RedrawCell(0xE0 + k, p, flipped);
        for (int k = 1; k <= 7; ++k) c.RedrawCell(0xF0 + k, p, flipped);
    }
    // The picture that a plain redraw of `p` gives.
    std::vector<uint8_t> PlainPicture(const GamePos& p, bool flipped) {
        const std::vector<uint8_t> keep = screen;
        ScreenFromBackground();
        auto c = Canvas();
        RedrawAll(c, p, flipped);
        std::vector<uint8_t> out = screen;
        screen = keep;
        return out;
    }
    void StartPicture(bool flipped) {
        ScreenFromBackground();
        auto c = Canvas();
        RedrawAll(c, pos, flipped);
    }
    // The x coordinates of the sliding piece's centre at each repaint.
    std::vector<int> SlideXs() const {
        std::vector<int> xs;
        for (const auto& r : saved) xs.push_back(r.left + 18);
        return xs;
    }
};

GamePos Applied(GamePos p, const Move& m) {
    const GamePos keep = CurrentPos;
    CurrentPos = p;
    ApplyMove(&m);
    p = CurrentPos;
    CurrentPos = keep;
    return p;
}

TEST_F(AnimFixture, OneSquareLeftTakesFiveFrames) {
    auto c = Canvas();
    MoveAnimator a(c, host, pos, false, 8);
    a.SlidePiece(181, 44, 143, 44, kSilver, MakeSquare(2, 4));
    EXPECT_EQ(host.pumps, 5);
    // Five drawings at 8, 16, 24, 32 and 38 pixels, then the repaint that takes the piece away.
    EXPECT_EQ(SlideXs(), (std::vector<int>{173, 165, 157, 149, 143, 143}));
}

TEST_F(AnimFixture, PaceFollowsTimeAndSpeed) {
    const struct {
        int speed;
        uint32_t pumpMs;
        int pumps;
        std::vector<int> xs;
    } cases[] = {
        {8, 34, 3, {165, 149, 143, 143}},  // a slow pump: two frames' steps at once
        // A quick one: a drawing also when no whole frame has passed.
        {8, 8, 11, {181, 181, 173, 173, 165, 165, 157, 157, 149, 149, 143, 143}},
        {20, 17, 2, {161, 143, 143}},
    };
    for (const auto& k : cases) {
        saved.clear();
        host.pumps = 0;
        host.pumpMs = k.pumpMs;
        auto c = Canvas();
        MoveAnimator a(c, host, pos, false, k.speed);
        a.SlidePiece(181, 44, 143, 44, kSilver, MakeSquare(2, 4));
        EXPECT_EQ(host.pumps, k.pumps) << k.speed << " " << k.pumpMs;
        EXPECT_EQ(SlideXs(), k.xs) << k.speed << " " << k.pumpMs;
    }
}

TEST_F(AnimFixture, SpeedBelowOneMovesLikeOne) {
    for (int speed : {0, -4}) {
        host.pumps = 0;
        auto c = Canvas();
        MoveAnimator a(c, host, pos, false, speed);
        a.SlidePiece(181, 44, 143, 44, kSilver, MakeSquare(2, 4));
        EXPECT_EQ(host.pumps, 38) << speed;
    }
}

TEST_F(AnimFixture, DiagonalRunsAlongYAndAPointToItselfDrawsNothing) {
    auto c = Canvas();
    MoveAnimator a(c, host, pos, false, 8);
    a.SlidePiece(100, 100, 120, 120, kSilver, MakeSquare(2, 4));
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0], (draw::Rect{108 - 18, 108 - 20, 108 + 18, 108 + 20}));
    EXPECT_EQ(saved[2], (draw::Rect{120 - 18, 120 - 20, 120 + 18, 120 + 20}));

    saved.clear();
    host.pumps = 0;
    a.SlidePiece(143, 44, 143, 44, kSilver, MakeSquare(2, 4));
    EXPECT_EQ(host.pumps, 0);
    EXPECT_EQ(saved.size(), 1u);  // only the closing repaint
}

TEST_F(AnimFixture, RedoOfAPromotingCaptureEndsAsAPlainRedraw) {
    StartPicture(false);
    const std::vector<uint8_t> start = screen;
    const Move m{MakeSquare(2, 4), kSilver | kPromoteFlag, MakeSquare(2, 3), kPawn | kGoteBit};
    const GamePos want = Applied(pos, m);
    auto c = Canvas();
    MoveAnimator a(c, host, pos, false, 8);
    a.AnimateRedoMove(m, kSenteToMove);
    EXPECT_EQ(pos, want);
    EXPECT_EQ(screen, PlainPicture(want, false));
    EXPECT_GT(host.pumps, 0);
    EXPECT_EQ(host.close, 1);

    // And back: the piece turns over, slides back, the pawn comes out of sente's hand.
    a.AnimateUndoMove(m);
    EXPECT_EQ(pos, TestPosition());
    EXPECT_EQ(screen, start);
}

TEST_F(AnimFixture, TheTurnOverHoldsEachPhaseForAFrame) {
    StartPicture(false);
    const int sq = MakeSquare(2, 4);
    std::vector<uint32_t> at;
    host.onRepaint = [&] { at.push_back(plat::TickCount()); };
    auto c = Canvas();
    MoveAnimator a(c, host, pos, false, 8);
    a.AnimatePromotion(sq);
    ASSERT_EQ(at.size(), 10u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], kFrameMs) << i;
    EXPECT_EQ(host.pumps, 0);  // no messages during the turn-over
    EXPECT_EQ(pos.board[sq], kSilver | kPromotedBit);
    GamePos want = TestPosition();
    want.board[sq] = kSilver | kPromotedBit;
    EXPECT_EQ(screen, PlainPicture(want, false));
}

TEST_F(AnimFixture, ARecordedDropSlidesFromTheHand) {
    StartPicture(true);
    const Move m{0xF7, kPawn, MakeSquare(5, 5), kNoCapture};
    const GamePos want = Applied(pos, m);
    auto c = Canvas();
    MoveAnimator a(c, host, pos, true, 8);
    a.AnimateRedoMove(m, kGoteToMove);
    EXPECT_EQ(pos, want);
    EXPECT_EQ(screen, PlainPicture(want, true));
    a.AnimateUndoMove(m);
    EXPECT_EQ(pos, TestPosition());
    EXPECT_EQ(screen, PlainPicture(pos, true));
}

TEST_F(AnimFixture, TheComputersHandCarriesACaptureAndComesBackWhereItStopped) {
    StartPicture(false);
    const Move m{MakeSquare(2, 4), kSilver, MakeSquare(2, 3), kPawn | kGoteBit};
    const GamePos want = Applied(pos, m);
    auto c = Canvas();
    MoveAnimator a(c, host, pos, false, 8);
    a.AnimateMove(m, kSenteToMove);
    EXPECT_EQ(pos, want);
    EXPECT_EQ(screen, PlainPicture(want, false));
    ASSERT_FALSE(saved.empty());
    // The first hand picture (the bottom form) stood at (256, 256).
    EXPECT_EQ(saved.front(), (draw::Rect{240, 240, 276, 336}));
    EXPECT_EQ(host.voices, (std::vector<int>{kVoiceIntoHand, kVoicePieceDown}));
    int tx, ty;
    draw::SquareToPixel(MakeSquare(2, 3), false, &tx, &ty);
    EXPECT_NEAR(HandRest[0].x, tx, 1);
    EXPECT_NEAR(HandRest[0].y, ty, 1);
    EXPECT_EQ(HandRest[1], kHandStart);

    // The next move of sente starts from there.
    saved.clear();
    const AnimPoint rest = HandRest[0];
    const Move back{MakeSquare(2, 3), kSilver, MakeSquare(2, 4), kNoCapture};
    a.AnimateMove(back, kSenteToMove);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front(), (draw::Rect{rest.x - 16, rest.y - 16, rest.x + 20, rest.y + 80}));
    EXPECT_EQ(screen, PlainPicture(pos, false));
}

TEST_F(AnimFixture, APromotingComputerMoveIsPlacedPromotedWithoutATurnOver) {
    StartPicture(true);
    const Move m{MakeSquare(8, 2), kRook | kGoteBit | kPromoteFlag, MakeSquare(8, 7), kNoCapture};
    const GamePos want = Applied(pos, m);
    auto c = Canvas();
    MoveAnimator a(c, host, pos, true, 8);
    a.AnimateMove(m, kGoteToMove);
    EXPECT_EQ(pos, want);
    EXPECT_EQ(host.pauses, 0);
    EXPECT_EQ(screen, PlainPicture(want, true));
}

TEST_F(AnimFixture, ACapturesFlightStartsFromTheLastDrawnHandPoint) {
    // Gote's drag, unflipped: the hand hangs from the top, and near the top edge its saved
    // rectangle is clipped, so the rectangle no longer tells where the hand stood.
    StartPicture(false);
    auto c = Canvas();
    MoveAnimator a(c, host, pos, false, 8);
    a.DrawHand(40, 30, kPawn | kGoteBit, kGoteToMove);
    EXPECT_EQ(saveRect.top, 0);  // clipped
    c.RestoreUnder();
    std::vector<AnimPoint> points;
    host.onRepaint = [&] { points.push_back(HeldHandPoint); };
    a.AnimateCapture(kSilver, kGoteToMove);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), (AnimPoint{40, 35}));  // 5 pixels below the drag's hand point
    int tx, ty;
    draw::SquareToPixel(0xF4, false, &tx, &ty);
    // The main axis (y here) ends on the target; the other may truncate one pixel short.
    EXPECT_NEAR(points.back().x, tx, 1);
    EXPECT_EQ(points.back().y, ty);
    EXPECT_EQ(host.voices, (std::vector<int>{kVoiceIntoHand}));
    GamePos want = TestPosition();
    want.hands[HandIndex(kSilver, true)] = 1;
    EXPECT_EQ(pos, want);
    EXPECT_EQ(screen, PlainPicture(want, false));

    // Sente's drag at the bottom starts 16 pixels above its point.
    points.clear();
    a.DrawHand(300, 200, kRook | kGoteBit, kSenteToMove);
    c.RestoreUnder();
    a.AnimateCapture(kRook | kGoteBit, kSenteToMove);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), (AnimPoint{300, 184}));
}

TEST_F(AnimFixture, TheCloseBoxIsLeftAsTheAnimationFoundIt) {
    StartPicture(false);
    auto c = Canvas();
    MoveAnimator a(c, host, pos, false, 8);
    const Move m{MakeSquare(2, 4), kSilver, MakeSquare(2, 3), kPawn | kGoteBit};
    for (int before : {1, 0}) {
        pos = TestPosition();
        host.close = before;
        host.closeLog.clear();
        a.AnimateMove(m, kSenteToMove);
        EXPECT_EQ(host.close, before);
        ASSERT_FALSE(host.closeLog.empty());
        EXPECT_EQ(host.closeLog.front(), 0);  // grey while it moves
        pos = TestPosition();
        host.close = before;
        a.AnimateRedoMove(m, kSenteToMove);
        EXPECT_EQ(host.close, before);
    }
}

TEST_F(AnimFixture, MovesThatNameNoSquareChangeNothing) {
    StartPicture(false);
    const std::vector<uint8_t> start = screen;
    const Move hostile[] = {
        {200, kSilver, 48, kNoCapture},
        {58, kSilver, 200, kNoCapture},
        {58, kSilver, 131, kPawn},
        {5, kSilver, 48, kNoCapture},
        {30, kSilver, 48, kNoCapture},
        {0xE0, kKing, 65, kNoCapture},
        {0xE8, kPawn, 65, kNoCapture},
        {0xFF, kPawn, 65, kNoCapture},
        {0xC7, kPawn, 65, kNoCapture},
        {0xE7, 0x80, 65, kNoCapture},
        {58, kSilver | kPromoteFlag, 255, kPawn},
    };
    auto c = Canvas();
    MoveAnimator a(c, host, pos, false, 8);
    for (const Move& m : hostile) {
        EXPECT_FALSE(AnimatableMove(m));
        a.AnimateRedoMove(m, kSenteToMove);
        a.AnimateUndoMove(m);
        a.AnimateMove(m, kGoteToMove);
        EXPECT_EQ(pos, TestPosition()) << int(m.from) << " " << int(m.to);
    }
    EXPECT_EQ(host.pumps, 0);
    EXPECT_EQ(screen, start);
}

}  // namespace
