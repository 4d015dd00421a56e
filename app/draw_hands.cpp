// The view's screen rectangles, the hand picture, the cells of the board and the hands, and the
// piece box, drawn by the board canvas into the view's pictures.
#include "app/core/animation.h"
#include "app/core/board_canvas.h"
#include "app/game_state.h"
#include "app/view.h"
#include "rules/position.h"

void CSumrekaiView::RestoreRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    Canvas().RestoreRect(left, top, right, bottom);
}

void CSumrekaiView::DrawGlyph16(int x, int y, int code) {
    Canvas().DrawGlyph16(x, y, code);
}

void CSumrekaiView::SaveUnder(int left, int top, int right, int bottom) {
    Canvas().SaveUnder(left, top, right, bottom);
}

void CSumrekaiView::RestoreUnder() {
    Canvas().RestoreUnder();
}

// Where a hand picture was last drawn is kept: the flight of a dragged move's capture starts
// from it.
void CSumrekaiView::DrawHeldPieceBottom(int x, int y, int code) {
    Canvas().DrawHeldPieceBottom(x, y, code, BoardFlipped != 0);
    HeldHandPoint = {x, y};
}

void CSumrekaiView::DrawHeldPieceTop(int x, int y, int code) {
    Canvas().DrawHeldPieceTop(x, y, code, BoardFlipped != 0);
    HeldHandPoint = {x, y};
}

void CSumrekaiView::RedrawCell(int code) {
    Canvas().RedrawCell(code, CurrentPos, BoardFlipped != 0);
}

void CSumrekaiView::DrawHandSlot(int kind, int layout, int count) {
    Canvas().DrawHandSlot(kind, layout, count);
}

void CSumrekaiView::DrawPieceBoxSlot(int kind) {
    Canvas().DrawPieceBoxSlot(kind, PieceBox);
}

void CSumrekaiView::DrawPieceBox() {
    Canvas().DrawPieceBox(PieceBox);
}
