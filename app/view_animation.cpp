// The view's move animations: app/core/animation.h moves the pieces and hands over the view's
// pictures; the view pumps, paints, greys the close box and plays the clicks.
#include "app/view_animation.h"

#include <chrono>
#include <thread>

#include "app/app.h"
#include "app/core/animation.h"
#include "app/game_state.h"
#include "app/view.h"
#include "app/voice.h"
#include "platform/pump.h"
#include "platform/ticks.h"
#include "rules/position.h"

// Runs the piece animations for the view. Apart from DrawTurnPhase, which draws directly, each
// view method here goes through Animate: it builds a host, a canvas and a MoveAnimator over the
// shared CurrentPos for one call, then runs a single animator method. The host lets the animator
// pump messages, read ticks, repaint and pause through the view, with the two hooks able to
// replace the pump and the pause.
std::function<void()> AnimationPumpHook;
std::function<void()> AnimationPauseHook;

namespace {

class ViewAnimationHost : public AnimationHost {
public:
    explicit ViewAnimationHost(CSumrekaiView& view) : view_(view) {}

    void PumpFrame() override {
        // An empty std::function tests false, so the real pump runs until a hook is set. Calling
        // an empty one would throw.
        if (AnimationPumpHook)
            AnimationPumpHook();
        else
            PumpMessages(0);
    }
    uint32_t Ticks() override { return plat::TickCount(); }
    // UpdateWindow delivers the pending update request at once, so a frame appears without first
    // returning to the message loop.
    void RepaintNow() override { view_.UpdateWindow(); }
    int CloseAllowed() override { return view_.CloseAllowed; }
    void EnableCloseBox(int enable) override { view_.EnableCloseBox(enable); }
    // The leading :: reaches the global function; without it the method would call itself.
    void PlayVoice(int clip) override { ::PlayVoice(clip); }
    void Pause() override {
        if (AnimationPauseHook)
            AnimationPauseHook();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    CSumrekaiView& view_;
};

int HandSpeedOption() {
    CSumrekaiApp* app = TheApp();
    // With no application object the speed falls back to 8.
    return app ? app->HandSpeed : 8;
}

// One animation over the view's pictures and CurrentPos.
template <class Run>
void Animate(CSumrekaiView& view, Run run) {
    // The host and canvas are declared before the animator and so are destroyed after it; run must
    // not keep the animator reference.
    ViewAnimationHost host(view);
    auto canvas = view.Canvas();
    MoveAnimator animator(canvas, host, CurrentPos, BoardFlipped != 0, HandSpeedOption());
    run(animator);
}

}  // namespace

void CSumrekaiView::SlidePiece(int x0, int y0, int x1, int y1, int code, int cell) {
    Animate(*this, [&](MoveAnimator& a) { a.SlidePiece(x0, y0, x1, y1, code, cell); });
}

void CSumrekaiView::AnimateRedoMove(const Move* m) {
    if (!m) return;
    Animate(*this, [&](MoveAnimator& a) { a.AnimateRedoMove(*m, SideToMove); });
}

void CSumrekaiView::AnimateUndoMove(const Move* m) {
    if (!m) return;
    Animate(*this, [&](MoveAnimator& a) { a.AnimateUndoMove(*m); });
}

void CSumrekaiView::AnimatePromotion(int square) {
    Animate(*this, [&](MoveAnimator& a) { a.AnimatePromotion(square); });
}

void CSumrekaiView::DrawTurnPhase(int phase, int square) {
    DrawTurningPiece(square, phase);
}

void CSumrekaiView::AnimateCapture(int captured) {
    Animate(*this, [&](MoveAnimator& a) { a.AnimateCapture(captured, SideToMove); });
}

void CSumrekaiView::GlidePiece(int* px, int* py, int x1, int y1, int code) {
    // The pointers themselves go on to the animator, so both must stay valid for the whole glide.
    if (!px || !py) return;
    Animate(*this, [&](MoveAnimator& a) { a.GlidePiece(px, py, x1, y1, code, SideToMove); });
}

void CSumrekaiView::AnimateMove(const Move* m) {
    if (!m) return;
    Animate(*this, [&](MoveAnimator& a) { a.AnimateMove(*m, SideToMove); });
}
