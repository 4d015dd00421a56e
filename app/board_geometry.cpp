// The view's board geometry: where squares and hand slots are shown and what lies under a point,
// for the board as BoardFlipped shows it.
#include "app/core/board_canvas.h"
#include "app/game_state.h"
#include "app/view.h"

bool CSumrekaiView::SquareToPixel(int code, int* x, int* y) {
    return draw::SquareToPixel(code, BoardFlipped != 0, x, y);
}

void CSumrekaiView::HitTest(int x, int y, draw::BoardHit* hit) {
    draw::HitTest(x, y, BoardFlipped != 0, hit);
}
