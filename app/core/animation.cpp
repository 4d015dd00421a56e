/*
 * Moves pieces over the canvas while changing the position in step with the picture. Movement
 * along a line goes through Interpolate, which pumps messages to count frames, steps a point and
 * calls a drawing callback: SlidePiece supplies a bare piece, GlidePiece and AnimateCapture a
 * hand. In stepping and in AnimateMove the origin is emptied and redrawn before the piece leaves
 * it, and the destination is written only after it arrives, so the piece is not seen twice.
 * Messages are dispatched in between, so other code can run while pos_ holds a half-made move.
 */
#include "app/core/animation.h"

#include <cmath>
#include <cstdlib>

uint32_t FrameClock = 0;
uint32_t AnimFrameClock = 0;
std::array<AnimPoint, 2> HandRest = {kHandStart, kHandStart};
AnimPoint HeldHandPoint = kHandStart;

namespace {

// The remainder stays in the clock so that slow pumps lose no time: with the clock at 1000 and the
// tick count at 1040, d is 40, the result is 2 frames and the clock becomes 1034, leaving 6 ms for
// the next call. The unsigned difference stays right when the tick count wraps round.
uint32_t CountFrames(AnimationHost& host, uint32_t& clock) {
    host.PumpFrame();
    const uint32_t now = host.Ticks();
    const uint32_t d = now - clock;
    clock = now - d % kFrameMs;
    return d / kFrameMs;
}

// The close box is grey while a movement runs and enabled again afterwards only if it was
// enabled before: a caller that keeps it grey for longer keeps it grey through the animation.
class CloseBoxHold {
public:
    // The old state is read in the initializer list, before the body greys the box.
    explicit CloseBoxHold(AnimationHost& host) : host_(host), was_(host.CloseAllowed()) {
        host_.EnableCloseBox(0);
    }
    ~CloseBoxHold() {
        if (was_) host_.EnableCloseBox(1);
    }
    CloseBoxHold(const CloseBoxHold&) = delete;
    CloseBoxHold& operator=(const CloseBoxHold&) = delete;

private:
    AnimationHost& host_;
    int was_;
};

int SideBit(SideWord side) {
    return side == kSenteToMove ? 0 : kGoteBit;
}

bool IsHandCode(int code) {
    const int kind = DropKind(code);
    const int base = code & 0xF0;
    return (base == kSenteDropBase || base == kGoteDropBase) && kind >= 1 && kind <= 7;
}

}  // namespace

void StartFrameClock(AnimationHost& host) {
    FrameClock = host.Ticks();
}
void StartAnimFrameClock(AnimationHost& host) {
    AnimFrameClock = host.Ticks();
}
uint32_t WaitFrames(AnimationHost& host) {
    return CountFrames(host, FrameClock);
}
uint32_t WaitAnimFrames(AnimationHost& host) {
    return CountFrames(host, AnimFrameClock);
}

// A drop must also name a kind in m.piece, because the hand count is changed by that kind and not
// by the one in m.from.
bool AnimatableMove(const Move& m) {
    if (!IsBoardSquare(m.to)) return false;
    if (IsDropCode(m.from)) return IsHandCode(m.from) && BaseKind(m.piece) >= 1;
    return IsBoardSquare(m.from);
}

MoveAnimator::MoveAnimator(draw::BoardCanvas& canvas, AnimationHost& host, GamePos& pos,
                           bool flipped, int handSpeed)
    : canvas_(canvas),
      host_(host),
      pos_(pos),
      flipped_(flipped),
      speed_(handSpeed < 1 ? 1 : handSpeed) {}

// Flipping swaps the sides: for gote on a flipped board this is false != true, so gote is at the
// bottom.
bool MoveAnimator::AtBottom(SideWord side) const {
    return (side == kSenteToMove) != flipped_;
}

// A code that names no square or hand slot (a king's kind taken from a hostile record) leaves
// the point as it was, so the piece moves nowhere.
void MoveAnimator::Point(int code, int* x, int* y) const {
    draw::SquareToPixel(code, flipped_, x, y);
}

void MoveAnimator::Cell(int code) {
    canvas_.RedrawCell(code, pos_, flipped_);
}

// A count that would leave 0 to 255 stays as it is: taking one from an empty slot leaves 0 and
// does not wrap to 255.
void MoveAnimator::ChangeHand(int kind, bool gote, int delta) {
    uint8_t& n = pos_.hands[HandIndex(BaseKind(Piece(kind)), gote)];
    const int v = n + delta;
    if (v >= 0 && v <= 0xFF) n = static_cast<uint8_t>(v);
}

// The straight line from (x0, y0) to (x1, y1): the main axis is x when |dy| < |dx|, else y;
// the other coordinate follows by the slope, accumulated in floating point. Each pass adds the
// frames passed; each whole frame makes up to speed_ unit steps; every pass draws once.
template <class Draw>
void MoveAnimator::Interpolate(double x0, double y0, int x1, int y1, bool anim,
                               bool singlePrecision, Draw draw, int* endX, int* endY) {
    auto round = [singlePrecision](double v) {
        return singlePrecision ? static_cast<double>(static_cast<float>(v)) : v;
    };
    const double dx = x1 - x0, dy = y1 - y0;
    const bool mainX = std::fabs(dy) < std::fabs(dx);
    const double dMain = mainX ? dx : dy, dOther = mainX ? dy : dx;
    // The slope keeps the sign of the other axis, while `step` carries that of the main one. From
    // (100, 100) to (90, 105) x is the main axis, step is -1 and slope 0.5, so ten steps end at
    // (90, 105). A zero main distance means that both distances are zero.
    const double slope = dMain == 0 ? 0.0 : round(dOther / std::fabs(dMain));
    const int target = mainX ? x1 : y1;
    double main = mainX ? x0 : y0, other = mainX ? y0 : x0;
    const double step = main < target ? 1.0 : -1.0;
    auto reached = [&] { return static_cast<int>(main) == target; };
    auto point = [&](int* px, int* py) {
        const int a = static_cast<int>(main), b = static_cast<int>(other);
        *px = mainX ? a : b;
        *py = mainX ? b : a;
    };

    // When the start is already the target, `draw` is never called and the screen keeps what the
    // caller drew before.
    if (!reached()) {
        uint32_t frames = 0;
        while (!reached()) {
            frames += anim ? WaitAnimFrames(host_) : WaitFrames(host_);
            while (frames >= 1 && !reached()) {
                --frames;
                for (int i = 0; i < speed_; ++i) {
                    main = round(main + step);
                    other = round(other + slope);
                    if (reached()) break;
                }
            }
            int px, py;
            point(&px, &py);
            draw(px, py);
            host_.RepaintNow();
        }
    }
    // Hands back the point the steps reached, so that the next glide starts where this one
    // stopped.
    if (endX && endY) point(endX, endY);
}

void MoveAnimator::SlidePiece(int x0, int y0, int x1, int y1, int code, int cell) {
    CloseBoxHold hold(host_);
    StartFrameClock(host_);
    Cell(cell);
    // Starts with an empty saved area, because each pass begins by restoring one.
    canvas_.SaveUnder(0, 0, 0, 0);
    Interpolate(
        x0, y0, x1, y1, false, false,
        [&](int x, int y) {
            // The order matters: the piece is wiped from its old place before the background of
            // the new one is saved, otherwise its own picture would be saved as background and
            // leave a trail.
            canvas_.RestoreUnder();
            canvas_.SaveUnder(x - 18, y - 20, x + 18, y + 20);
            canvas_.DrawPieceAt(x - 1, y - 1, code, flipped_);
        },
        nullptr, nullptr);
    canvas_.RestoreUnder();
    host_.RepaintNow();
}

void MoveAnimator::AnimateRedoMove(const Move& m, SideWord side) {
    if (!AnimatableMove(m)) return;
    const bool gote = side != kSenteToMove;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (m.captured != kNoCapture) {
        const Piece c = pos_.board[m.to];
        // Emptied before the slide, which redraws this cell from pos_ and would otherwise leave
        // the captured piece standing there.
        pos_.board[m.to] = kEmpty;
        const int slot = DropCode(BaseKind(c), gote);
        Point(m.to, &x0, &y0);
        // The end is preset to the start, so a slot code that Point cannot place gives a slide of
        // no length.
        x1 = x0;
        y1 = y0;
        Point(slot, &x1, &y1);
        SlidePiece(x0, y0, x1, y1, c, m.to);
        ChangeHand(BaseKind(c), gote, +1);
        Cell(slot);
        host_.RepaintNow();
    }
    int p;
    if (IsDropCode(m.from)) {
        ChangeHand(BaseKind(m.piece), gote, -1);
        // A dropped piece stands on no square to be read from, so its code is built from the kind
        // and the mover's side.
        p = BaseKind(m.piece) | SideBit(side);
    } else {
        p = pos_.board[m.from];
        pos_.board[m.from] = kEmpty;
    }
    Point(m.from, &x0, &y0);
    Point(m.to, &x1, &y1);
    SlidePiece(x0, y0, x1, y1, p, m.from);
    // The piece lands with its old face; AnimatePromotion below toggles the promoted bit, so
    // setting it here as well would cancel out.
    const Piece moved = WithoutPromoteFlag(m.piece);
    pos_.board[m.to] = gote ? GotePiece(moved) : moved;
    Cell(m.to);
    host_.RepaintNow();
    if (PromotesNow(m.piece)) AnimatePromotion(m.to);
}

// Runs the redo backwards: the piece turns back, slides home, and only then does the captured
// piece return from the hand to the square left free.
void MoveAnimator::AnimateUndoMove(const Move& m) {
    if (!AnimatableMove(m)) return;
    int p = pos_.board[m.to];
    if (PromotesNow(m.piece)) {
        AnimatePromotion(m.to);
        // AnimatePromotion changes the board, not this copy read before it, so the bit is cleared
        // here too.
        p &= ~kPromotedBit;
    }
    pos_.board[m.to] = kEmpty;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Point(m.to, &x0, &y0);
    Point(m.from, &x1, &y1);
    SlidePiece(x0, y0, x1, y1, p, m.to);
    if (IsDropCode(m.from))
        ChangeHand(BaseKind(m.piece), IsGoteDropCode(m.from), +1);
    else
        pos_.board[m.from] = static_cast<Piece>(p);
    Cell(m.from);
    host_.RepaintNow();
    if (m.captured != kNoCapture) {
        const Piece c = m.captured;
        // A gote piece was taken by sente, into sente's hand.
        const bool capturerGote = !IsGotePiece(c);
        // Lowered before the slide, whose first step redraws the hand slot with the new count.
        ChangeHand(BaseKind(c), capturerGote, -1);
        const int slot = DropCode(BaseKind(c), capturerGote);
        Point(m.to, &x1, &y1);
        x0 = x1;
        y0 = y1;
        Point(slot, &x0, &y0);
        SlidePiece(x0, y0, x1, y1, c, slot);
        pos_.board[m.to] = c;
        Cell(m.to);
        host_.RepaintNow();
    }
}

void MoveAnimator::DrawTurnPhase(int phase, int square) {
    if (canvas_.DrawTurningPiece(pos_.board, square, phase, flipped_)) host_.RepaintNow();
}

void MoveAnimator::AnimatePromotion(int square) {
    if (!IsBoardSquare(square)) return;
    // Every phase stays on the screen for at least one frame.
    auto phase = [&](int n) {
        // Waits on the tick count without pumping, so no message is dispatched between the phases.
        const uint32_t before = host_.Ticks();
        DrawTurnPhase(n, square);
        while (host_.Ticks() - before < kFrameMs) host_.Pause();
    };
    // Five phases show the old face, the bit is toggled, and five show the new one: ten phases of
    // at least 17 ms, 170 ms or more in all. Toggling lets the same code serve both promoting and
    // taking a promotion back.
    for (int n = 4; n >= 0; --n) phase(n);
    pos_.board[square] ^= kPromotedBit;
    for (int n = 1; n <= 5; ++n) phase(n);
}

void MoveAnimator::DrawHand(int x, int y, int code, SideWord side) {
    if (AtBottom(side))
        canvas_.DrawHeldPieceBottom(x, y, code, flipped_);
    else
        canvas_.DrawHeldPieceTop(x, y, code, flipped_);
    HeldHandPoint = {x, y};
}

void MoveAnimator::AnimateCapture(int captured, SideWord side) {
    CloseBoxHold hold(host_);
    StartAnimFrameClock(host_);
    const int k = BaseKind(Piece(captured));
    const bool gote = side != kSenteToMove;
    // From the drag's last hand picture: its fingertips hold the piece 16 pixels above the
    // hand's point in the bottom form, 5 pixels below it in the top form.
    const int x0 = HeldHandPoint.x;
    const int y0 = AtBottom(side) ? HeldHandPoint.y - 16 : HeldHandPoint.y + 5;
    int x1 = x0, y1 = y0;
    Point(DropCode(k, gote), &x1, &y1);
    DrawHand(x0, y0, captured, side);
    host_.RepaintNow();
    Interpolate(
        x0, y0, x1, y1, true, false,
        [&](int x, int y) {
            canvas_.RestoreUnder();
            DrawHand(x, y, captured, side);
        },
        nullptr, nullptr);
    host_.PlayVoice(kVoiceIntoHand);
    canvas_.RestoreUnder();
    // The hand gains the piece only now, after the flight, and its slot is redrawn once the hand
    // picture has been wiped.
    ChangeHand(k, gote, +1);
    Cell(DropCode(k, gote));
    host_.RepaintNow();
}

// The last picture stays on the canvas, so a caller has to restore what lies under it before
// redrawing a cell or drawing the hand anew.
void MoveAnimator::GlidePiece(int* px, int* py, int x1, int y1, int code, SideWord side) {
    CloseBoxHold hold(host_);
    StartAnimFrameClock(host_);
    Interpolate(
        *px, *py, x1, y1, true, true,
        [&](int x, int y) {
            canvas_.RestoreUnder();
            DrawHand(x, y, code, side);
        },
        px, py);
}

void MoveAnimator::AnimateMove(const Move& m, SideWord side) {
    if (!AnimatableMove(m)) return;
    const int s = SideIndex(side);
    const bool gote = side != kSenteToMove;
    AnimPoint p = HandRest[s];
    int tx = p.x, ty = p.y;
    DrawHand(p.x, p.y, draw::kEmptyHand, side);
    host_.RepaintNow();

    // A capture takes a whole trip first: the empty hand goes to the destination, carries the
    // captured piece to the mover's hand slot, and only then sets off for the origin of the move.
    if (m.captured != kNoCapture) {
        Point(m.to, &tx, &ty);
        GlidePiece(&p.x, &p.y, tx, ty, draw::kEmptyHand, side);
        canvas_.RestoreUnder();
        pos_.board[m.to] = kEmpty;
        Cell(m.to);
        host_.RepaintNow();
        DrawHand(p.x, p.y, m.captured, side);
        host_.RepaintNow();
        const int slot = DropCode(BaseKind(m.captured), gote);
        Point(slot, &tx, &ty);
        GlidePiece(&p.x, &p.y, tx, ty, m.captured, side);
        canvas_.RestoreUnder();
        DrawHand(p.x, p.y, draw::kEmptyHand, side);
        host_.RepaintNow();
        host_.PlayVoice(kVoiceIntoHand);
        canvas_.RestoreUnder();
        ChangeHand(BaseKind(m.captured), gote, +1);
        Cell(slot);
        host_.RepaintNow();
        // The hand is already wiped and the slot redrawn; with an empty saved area the next
        // glide's first restore has nothing old to put over it.
        canvas_.SaveUnder(0, 0, 0, 0);
    }

    Point(m.from, &tx, &ty);
    GlidePiece(&p.x, &p.y, tx, ty, draw::kEmptyHand, side);
    canvas_.RestoreUnder();
    int held;
    if (IsDropCode(m.from)) {
        ChangeHand(BaseKind(m.piece), gote, -1);
        held = BaseKind(m.piece) | SideBit(side);
    } else {
        pos_.board[m.from] = kEmpty;
        held = WithoutPromoteFlag(m.piece);
    }
    Cell(m.from);
    host_.RepaintNow();
    DrawHand(p.x, p.y, held, side);
    host_.RepaintNow();

    const Piece moved = WithoutPromoteFlag(m.piece);
    const int q = gote ? GotePiece(moved) : moved;
    Point(m.to, &tx, &ty);
    GlidePiece(&p.x, &p.y, tx, ty, q, side);
    canvas_.RestoreUnder();
    DrawHand(p.x, p.y, draw::kEmptyHand, side);
    host_.RepaintNow();
    // The piece is carried with its old face and becomes promoted as it is put down; no turn-over
    // is played here.
    pos_.board[m.to] = static_cast<Piece>(q | (PromotesNow(m.piece) ? kPromotedBit : 0));
    // Wipes the hand before the cell is redrawn, so that the saved background cannot cover the
    // piece just put down.
    canvas_.RestoreUnder();
    Cell(m.to);
    host_.RepaintNow();
    host_.PlayVoice(kVoicePieceDown);
    // Stored only at the end; until then the glides work on the local copy.
    HandRest[s] = p;
}
