// Board editing with the mouse: pieces dragged between the board, the two hands and the piece
// box, and a right click turning a board piece into the next of its kinds and sides. What the
// board, hands and box gain and lose is app/core/edit_pieces.h; here the cells are redrawn and
// the hand picture carried.
#include "app/core/drag_zone.h"
#include "app/core/edit_pieces.h"
#include "app/game_state.h"
#include "app/view.h"
#include "rules/position.h"

namespace {

void RedrawEditCell(CSumrekaiView& view, const EditCell& cell) {
    if (cell.where == EditCell::kCell)
        view.RedrawCell(cell.code);
    else if (cell.where == EditCell::kBox)
        view.DrawPieceBoxSlot(cell.code);
}

// What lies under a point (already clamped to the drag limits).
draw::BoardHit HitAt(CSumrekaiView& view, DragPoint p) {
    draw::BoardHit hit{draw::kHitNothing, 0};
    view.HitTest(p.x, p.y, &hit);
    return hit;
}

}  // namespace

void CSumrekaiView::EditPickUp(int x, int y) {
    if (DragActive == 1) return;
    DragActive = 1;
    CaptureForDrag();
    const DragPoint p = ClampToDragLimits({x, y}, DragLimits);
    EditCell taken;
    EditPiece = TakeForEdit(CurrentPos, PieceBox, HitAt(*this, p), &taken);
    RedrawEditCell(*this, taken);
    // The hand reaches up from the bottom, whichever side is shown there.
    DrawHeldPieceBottom(p.x, p.y, EditPiece);
    UpdateWindow();
}

void CSumrekaiView::EditDragMove(int x, int y) {
    if (DragActive != 1) return;
    const DragPoint p = ClampToDragLimits({x, y}, DragLimits);
    RestoreUnder();
    DrawHeldPieceBottom(p.x, p.y, EditPiece);
    UpdateWindow();
}

void CSumrekaiView::EditDrop(int x, int y) {
    if (DragActive == 0) return;
    FinishEditDrag(HitAt(*this, ClampToDragLimits({x, y}, DragLimits)));
}

void CSumrekaiView::FinishEditDrag(const draw::BoardHit& hit) {
    DragActive = 0;
    ReleaseDragCapture();
    RestoreUnder();
    UpdateWindow();
    if (EditPiece == kNothingHeld) return;
    for (const EditCell& cell : PlaceForEdit(CurrentPos, PieceBox, hit, EditPiece))
        RedrawEditCell(*this, cell);
    EditPiece = kNothingHeld;
    UpdateWindow();
}

int CSumrekaiView::EditCyclePiece(int x, int y) {
    const draw::BoardHit hit = HitAt(*this, ClampToDragLimits({x, y}, DragLimits));
    if (hit.kind != draw::kHitBoard || !IsBoardSquare(hit.slot)) return 0;
    const Piece standing = CurrentPos.board[hit.slot];
    if (standing == kEmpty || standing == kOffBoard) return 0;
    CurrentPos.board[hit.slot] = CycledPiece(standing);
    RedrawCell(hit.slot);
    UpdateWindow();
    return 1;
}
