// Where squares and hand slots are shown, and what lies under a point. Unflipped, sente sits at
// the bottom, file 9 at the left and rank 一 at the top; flipped, everything is turned by 180
// degrees (square s is shown where 130 - s would be) and the two hands change places.
#include "app/core/board_canvas.h"

namespace draw {

bool SquareToPixel(int code, bool flipped, int* x, int* y) {
    if (IsBoardSquare(code)) {
        const int s = flipped ? 130 - code : code;
        *x = kBoardLeft + 20 + kCellWidth * ((s - 21) % 10);  // the middle of the cell
        *y = kBoardTop + 21 + kCellHeight * ((s - 21) / 10);
        return true;
    }
    const int kind = DropKind(code);
    const int side = code & 0xF0;
    if (kind < 1 || kind > 7 || (side != kSenteDropBase && side != kGoteDropBase)) return false;
    const bool lower = (side == kSenteDropBase) != flipped;
    if (lower) {
        const int a = kind == kPawn ? 8 : kind;
        *x = 486 + 54 * (a % 2) + 18;
        *y = 410 - 40 * ((a + 1) / 2) + 20;
    } else {
        const int a = kind + 1;
        *x = 6 + 54 * (a % 2) + 18 + (a == 8 ? 54 : 0);
        *y = 40 * (a / 2) - 26 + 20;
    }
    return true;
}

void HitTest(int x, int y, bool flipped, BoardHit* hit) {
    hit->kind = kHitNothing;
    // The callers clamp the mouse to the drag limits; a point outside the picture lies on
    // nothing, so no slot below can fall outside its range.
    if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
    if (x < 114 && y >= 14 && y <= 173) {  // the upper hand
        hit->kind = flipped ? kHitSenteHand : kHitGoteHand;
        if (y >= 134) {
            hit->slot = kPawn;
        } else {
            const int row = (y - 14) / 40;
            hit->slot = static_cast<uint8_t>(x <= 60 ? 2 * row + 1 : 2 * row + 2);
        }
        return;
    }
    if (x < 114 && y > 210) {  // the piece box of board editing
        if (y >= 410) return;  // below the box's last row
        hit->kind = x < 60 ? kHitBoxLeft : kHitBoxRight;
        hit->slot = static_cast<uint8_t>((y - 210) / 40);
        return;
    }
    if (x >= 114 && x <= 464 && y >= 23 && y <= 400) {  // the board
        // Divisions round toward zero, so x from 114 to 122 still counts as column 0.
        int s = 21 + 10 * ((y - kBoardTop) / kCellHeight) + (x - kBoardLeft) / kCellWidth;
        hit->kind = kHitBoard;
        hit->slot = static_cast<uint8_t>(flipped ? 130 - s : s);
        return;
    }
    if (x > 486 && y > 250) {  // the lower hand
        hit->kind = flipped ? kHitGoteHand : kHitSenteHand;
        if (y <= 290) {
            hit->slot = kPawn;
        } else {
            const int row = (410 - y) / 40;  // the rows under the panel's edge give 0 too
            hit->slot = static_cast<uint8_t>(x <= 540 ? 2 * row + 2 : 2 * row + 1);
        }
    }
}

int PanelButtonAt(int x, int y) {
    if (x < kPanelLeft || y < kPanelTop) return -1;
    const int column = (x - kPanelLeft) / 54;
    const int row = (y - kPanelTop) / kButtonRowHeight;
    if (column >= 2 || row >= 5) return -1;
    return column + 2 * row;
}

}  // namespace draw
