// Screen rectangles (restore from the background, save and restore under a moving picture), the
// 16 x 16 glyphs, the hand picture that holds a dragged or carried piece, the pieces on the
// squares and in the hands, and the piece box of board editing.
#include <algorithm>
#include <cstring>

#include "app/core/board_canvas.h"

namespace draw {

namespace {

// Lower-right layout (the hand of the side shown at the bottom), kinds 1 to 7.
constexpr Rect kLowerSlots[8] = {
    {},
    {540, 370, 594, 410},  // rook
    {486, 370, 540, 410},  // bishop
    {540, 330, 594, 370},  // gold
    {486, 330, 540, 370},  // silver
    {540, 290, 594, 330},  // knight
    {486, 290, 540, 330},  // lance
    {486, 250, 594, 290},  // pawns: the whole width
};

// Upper-left layout (the hand of the side shown at the top).
constexpr Rect kUpperSlots[8] = {
    {},
    {6, 14, 60, 54},     // rook
    {60, 14, 114, 54},   // bishop
    {6, 54, 60, 94},     // gold
    {60, 54, 114, 94},   // silver
    {6, 94, 60, 134},    // knight
    {60, 94, 114, 134},  // lance
    {6, 134, 114, 174},  // pawns
};

// The piece box of board editing, kinds 0 (king) to 7, in the lower left panel.
constexpr Rect kBoxSlots[8] = {
    {6, 210, 60, 250},    // king
    {60, 370, 114, 410},  // rook
    {6, 370, 60, 410},    // bishop
    {60, 330, 114, 370},  // gold
    {6, 330, 60, 370},    // silver
    {60, 290, 114, 330},  // knight
    {6, 290, 60, 330},    // lance
    {6, 250, 114, 290},   // pawns
};

// How much lower (a gote piece in the bottom hand) or higher (a sente piece in the top hand) the
// held piece sits, so that the fingers close on it.
int HeldOffset(int code) {
    switch (BaseKind(Piece(code))) {
        case kKnight:
            return 7;
        case kLance:
            return 9;
        case kPawn:
            return 10;
        default:
            return 4;
    }
}

}  // namespace

Rect LowerHandSlot(int kind) {
    return kind >= 1 && kind <= 7 ? kLowerSlots[kind] : Rect{};
}
Rect UpperHandSlot(int kind) {
    return kind >= 1 && kind <= 7 ? kUpperSlots[kind] : Rect{};
}
Rect PieceBoxSlot(int kind) {
    return kind >= 0 && kind <= 7 ? kBoxSlots[kind] : Rect{};
}

int StackStep(int slotWidth, int n) {
    if (n < 2) return 0;
    int s = (slotWidth - kSpriteWidth) / (n - 1);
    return s > 38 ? kSpriteWidth : s;
}

// ---------------------------------------------------------------------------------------------
// Rectangles

void BoardCanvas::RestoreRect(int left, int top, int right, int bottom) {
    if (!ScreenOk() || !BackgroundOk()) return;
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min(right, p_.width), b = std::min(bottom, p_.height);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) *ScreenPixel(x, y) = BackgroundPixel(x, y);
    Mark({left, top, right, bottom});
}

void BoardCanvas::DrawGlyph16(int x, int y, int code) {
    constexpr int n = kGlyph16Size;
    const int g = code & 0xFF;
    if (!ScreenOk() || !p_.glyphs || g >= kGlyph16Count ||
        p_.glyphBytes < static_cast<size_t>(kGlyphSheetBytes))
        return;
    const bool turned = (code & kGlyphTurned) == kGlyphTurned;
    const uint8_t* glyph = p_.glyphs + g * kGlyph16Bytes;
    // Rows and columns outside the picture are dropped; the rest stay in their places.
    for (int oi = 0; oi < n; ++oi) {
        const int sy = y + oi;
        if (sy < 0 || sy >= p_.height) continue;
        const int i = turned ? n - 1 - oi : oi;  // the glyph's row from its top
        const uint8_t* row = glyph + (n - 1 - i) * n;
        for (int oj = 0; oj < n; ++oj) {
            const int sx = x + oj;
            if (sx < 0 || sx >= p_.width) continue;
            const uint8_t v = row[turned ? n - 1 - oj : oj];
            if (v) *ScreenPixel(sx, sy) = v;
        }
    }
}

void BoardCanvas::SaveUnder(int left, int top, int right, int bottom) {
    if (!p_.saveUnderRect) return;
    Rect* saved = p_.saveUnderRect;
    auto empty = [saved] { *saved = Rect{}; };
    if (!ScreenOk() || !p_.saveUnder || left >= p_.width || right < 0 || top >= p_.height ||
        bottom < 0) {
        empty();
        return;
    }
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::max(std::min(right, p_.width), l);
    const int b = std::max(std::min(bottom, p_.height), t);
    const size_t w = static_cast<size_t>(r - l), h = static_cast<size_t>(b - t);
    // More than the block holds: nothing is kept rather than a part of it.
    if (w * h > p_.saveUnderBytes) {
        empty();
        return;
    }
    for (int y = t; y < b; ++y) {
        const size_t row = static_cast<size_t>(b - 1 - y);  // lowest row first
        std::memcpy(p_.saveUnder + row * w, ScreenPixel(l, y), w);
    }
    *saved = Rect{l, t, r, b};
    Mark({l, t, r, b});
}

void BoardCanvas::RestoreUnder() {
    if (!ScreenOk() || !p_.saveUnder || !p_.saveUnderRect) return;
    const auto [l, t, r, b] = *p_.saveUnderRect;
    if (l < 0 || t < 0 || r > p_.width || b > p_.height || r < l || b < t) return;
    const size_t w = static_cast<size_t>(r - l), h = static_cast<size_t>(b - t);
    if (w * h > p_.saveUnderBytes) return;
    for (int y = t; y < b; ++y) {
        const size_t row = static_cast<size_t>(b - 1 - y);
        std::memcpy(ScreenPixel(l, y), p_.saveUnder + row * w, w);
    }
    Mark({l, t, r, b});
}

// ---------------------------------------------------------------------------------------------
// The hand picture

void BoardCanvas::DrawHeldPieceBottom(int x, int y, int code, bool flipped) {
    SaveUnder(x - 16, y - 16, x + 20, y + 80);
    if (code == kEmptyHand) {
        for (int k = 0; k < 5; ++k) {
            DrawGlyph16(x - 16, y - 8 + 16 * k, kOpenHandGlyph + k);
            DrawGlyph16(x, y - 8 + 16 * k, kOpenHandGlyph + 5 + k);
        }
        return;
    }
    if (flipped) code ^= kGoteBit;
    const int o = IsGotePiece(Piece(code)) ? HeldOffset(code) : 0;
    DrawPieceTransparent(x - 15, y - 14 + o, code);
    for (int k = 0; k < 5; ++k) {
        DrawGlyph16(x - 16, y - 8 + 16 * k, kHoldingHandGlyph + k);
        DrawGlyph16(x, y - 8 + 16 * k, kHoldingHandGlyph + 5 + k);
    }
}

void BoardCanvas::DrawHeldPieceTop(int x, int y, int code, bool flipped) {
    SaveUnder(x - 16, y - 75, x + 20, y + 21);
    if (code == kEmptyHand) {
        for (int k = 0; k < 5; ++k) {
            DrawGlyph16(x - 14, y + 5 - 16 * k, kGlyphTurned | (kOpenHandGlyph + 5 + k));
            DrawGlyph16(x + 2, y + 5 - 16 * k, kGlyphTurned | (kOpenHandGlyph + k));
        }
        return;
    }
    if (flipped) code ^= kGoteBit;
    const int o = IsGotePiece(Piece(code)) ? 0 : HeldOffset(code);
    DrawPieceTransparent(x - 17, y - 18 - o, code);
    for (int k = 0; k < 5; ++k) {
        DrawGlyph16(x - 14, y + 2 - 16 * k, kGlyphTurned | (kHoldingHandGlyph + 5 + k));
        DrawGlyph16(x + 2, y + 2 - 16 * k, kGlyphTurned | (kHoldingHandGlyph + k));
    }
}

// ---------------------------------------------------------------------------------------------
// Cells, hands and the piece box

void BoardCanvas::RedrawCell(int code, const GamePos& pos, bool flipped) {
    if (code < kFirstDropCode) {
        if (!IsBoardSquare(code)) return;
        int p = pos.board[code];
        if (p == kOffBoard) return;
        int s = code;
        if (flipped) {
            s = 130 - s;
            if (p != kEmpty) p ^= kGoteBit;
        }
        DrawPieceOnBackground(kBoardLeft + 1 + kCellWidth * ((s - 21) % 10),
                              kBoardTop + kCellHeight * ((s - 21) / 10), p);
        return;
    }
    const int kind = DropKind(code);
    if (kind < 1 || kind > 7 || code > 0xFF) return;
    if ((code & 0xF0) == kSenteDropBase) {
        const int n = pos.hands[HandIndex(kind, false)];
        DrawHandSlot(kind, (flipped ? kGoteDropBase : kSenteDropBase) + kind, n);
    } else if ((code & 0xF0) == kGoteDropBase) {
        const int n = pos.hands[HandIndex(kind, true)];
        DrawHandSlot(kind, (flipped ? kSenteDropBase : kGoteDropBase) + kind, n);
    }
}

void BoardCanvas::DrawHandSlot(int kind, int layout, int count) {
    if (kind < 1 || kind > 7) return;
    const bool upper = layout >= kGoteDropBase;
    const Rect slot = upper ? UpperHandSlot(kind) : LowerHandSlot(kind);
    RestoreRect(slot.left, slot.top, slot.right, slot.bottom);
    const int sprite = upper ? GotePiece(kind) : kind;
    const int step = StackStep(slot.right - slot.left, count);
    // From the right: the leftmost piece is drawn last and lies on top.
    for (int i = count - 1; i >= 0; --i)
        DrawPieceTransparent(slot.left + i * step, slot.top - 2, sprite);
}

void BoardCanvas::DrawPieceBoxSlot(int kind, const uint8_t* pieceBox) {
    if (kind < 0 || kind > 7 || !pieceBox) return;
    const Rect slot = PieceBoxSlot(kind);
    RestoreRect(slot.left, slot.top, slot.right, slot.bottom);
    const int count = pieceBox[kind];
    const int step = StackStep(slot.right - slot.left, count);
    for (int i = count - 1; i >= 0; --i)
        DrawPieceTransparent(slot.left + i * step, slot.top - 2, kind);
}

void BoardCanvas::DrawPieceBox(const uint8_t* pieceBox) {
    for (int k = 0; k < 8; ++k) DrawPieceBoxSlot(k, pieceBox);
}

}  // namespace draw
