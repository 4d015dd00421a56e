// Moves shown moving, without a window: stepping through the record slides the bare piece and
// turns a promoting piece over; a computer's or link partner's move is carried by the hand
// picture of its side; the capture of the user's own dragged move flies into the user's hand.
//
// Every movement is one straight-line interpolation paced by 17 ms frames of the tick count,
// HandSpeed one-pixel steps along the main axis a frame, with the messages pumped between
// frames. What the animations need of the window (the pump, the tick count, painting at once,
// the close box, the voice) comes through AnimationHost, which the view implements.
//
// Shared state held here (it outlives a call):
// - FrameClock (the slides) and AnimFrameClock (the hand pictures): the tick count from which
//   whole frames are counted.
// - HandRest: for each side ([0] sente, [1] gote) where its hand picture starts its next
//   AnimateMove; (256, 256) at start, then where the previous one ended.
// - HeldHandPoint: the point at which a hand picture was last drawn (the drag's, or an
//   animation's); the capture of a dragged move starts from it.
//
// The mover is SideToMove at the time of the call (AnimateRedoMove, AnimateCapture and
// AnimateMove are called before the side to move is turned). Moves are checked before anything
// is written: a move whose origin is neither a board square nor a drop code of kind 1 to 7, or
// whose destination is no board square, is not shown and changes nothing.
#pragma once
#include <array>
#include <cstdint>

#include "app/core/board_canvas.h"
#include "rules/types.h"

class AnimationHost {
public:
    virtual ~AnimationHost() = default;
    // PumpMessages with mode 0: dispatches what is waiting, then waits for the next message.
    virtual void PumpFrame() = 0;
    virtual uint32_t Ticks() = 0;
    // Paints the rectangles marked so far at once.
    virtual void RepaintNow() = 0;
    // The close box: 1 enabled, 0 grey.
    virtual int CloseAllowed() = 0;
    virtual void EnableCloseBox(int enable) = 0;
    // Plays voice clip `clip` (61 the piece put down, 62 the piece taken into the hand).
    virtual void PlayVoice(int clip) = 0;
    // A short wait without pumping messages, inside the promotion's turn-over.
    virtual void Pause() = 0;
};

struct AnimPoint {
    int x;
    int y;
    friend bool operator==(const AnimPoint&, const AnimPoint&) = default;
};

inline constexpr uint32_t kFrameMs = 17;
inline constexpr AnimPoint kHandStart = {256, 256};
inline constexpr int kVoicePieceDown = 61;
inline constexpr int kVoiceIntoHand = 62;

extern uint32_t FrameClock;
extern uint32_t AnimFrameClock;
extern std::array<AnimPoint, 2> HandRest;
extern AnimPoint HeldHandPoint;

// The frame clocks: Start* sets the clock to the tick count; Wait* pumps once and returns the
// whole frames passed since the clock, which keeps the remainder.
void StartFrameClock(AnimationHost& host);
void StartAnimFrameClock(AnimationHost& host);
uint32_t WaitFrames(AnimationHost& host);
uint32_t WaitAnimFrames(AnimationHost& host);

// True when the move can be shown: its origin a board square or a drop code (0xE0 + kind
// sente's, 0xF0 + kind gote's, kind 1 to 7), its destination a board square.
bool AnimatableMove(const Move& m);

class MoveAnimator {
public:
    // The canvas draws into the view's pictures; `pos` is the position the animations change
    // (CurrentPos in the game); `flipped` is BoardFlipped; `handSpeed` below 1 moves like 1.
    MoveAnimator(draw::BoardCanvas& canvas, AnimationHost& host, GamePos& pos, bool flipped,
                 int handSpeed);

    // Slides the bare piece `code` between two centre points; `cell` is redrawn first (the
    // caller has already emptied the origin or lowered the hand count).
    void SlidePiece(int x0, int y0, int x1, int y1, int code, int cell);
    // ApplyMove of the mover `side`, animated.
    void AnimateRedoMove(const Move& m, SideWord side);
    // UndoMove, animated.
    void AnimateUndoMove(const Move& m);
    // Turns the piece on `square` over, toggling its promoted bit.
    void AnimatePromotion(int square);
    void DrawTurnPhase(int phase, int square);
    // Carries the captured piece (its code as it stood on the board) from where the drag's
    // hand picture was last drawn to the mover's hand, which gains it.
    void AnimateCapture(int captured, SideWord side);
    // Moves the mover's hand picture holding `code` (kEmptyHand: an empty hand) from (*px, *py)
    // to (x1, y1); the end point is written back and the picture stays drawn there.
    void GlidePiece(int* px, int* py, int x1, int y1, int code, SideWord side);
    // ApplyMove of the mover `side`, carried by its hand picture.
    void AnimateMove(const Move& m, SideWord side);

    // The hand picture of a side (the bottom form for the side shown at the bottom), drawn at
    // (x, y) holding `code`; the point is kept in HeldHandPoint.
    void DrawHand(int x, int y, int code, SideWord side);

private:
    template <class Draw>
    void Interpolate(double x0, double y0, int x1, int y1, bool anim, bool singlePrecision,
                     Draw draw, int* endX, int* endY);
    bool AtBottom(SideWord side) const;
    void Point(int code, int* x, int* y) const;
    void Cell(int code);
    void ChangeHand(int kind, bool gote, int delta);

    draw::BoardCanvas& canvas_;
    AnimationHost& host_;
    GamePos& pos_;
    bool flipped_;
    int speed_;
};
