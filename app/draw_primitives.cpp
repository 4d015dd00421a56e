// The view's drawing primitives: glyphs of the raw sheets, the panels, the coordinate labels and
// the piece sprites, drawn by the board canvas into the view's pictures.
#include <QByteArray>

#include "app/core/board_canvas.h"
#include "app/game_state.h"
#include "app/raw_sheet.h"
#include "app/resource_ids.h"
#include "app/view.h"
#include "platform/blit.h"
#include "platform/resources.h"
#include "rules/position.h"

// The canvas gets the view's pictures as bare pointers and byte counts, so the build stops here if
// the two sides' sizes ever differ.
static_assert(draw::kPictureWidth == PictureWidth && draw::kPictureHeight == PictureHeight);
static_assert(draw::kSpriteSheetBytes == kSpriteBitsSize);
static_assert(draw::kGlyphSheetBytes == kGlyphSheetSize);
static_assert(draw::kSaveUnderBytes == kSaveUnderBitsSize);

namespace {

// Gives null for an empty block, because data() of an empty container need not be null; the byte
// count stored beside it is then 0.
template <class Block>
auto* BlockData(Block& block) {
    return block.empty() ? nullptr : block.data();
}

}  // namespace

// Points into the view's own buffers without copying pixels, so the result holds only until one of
// those blocks is resized or freed. The save-under rectangle is passed by address because
// SaveUnder and RestoreUnder each work through a canvas of their own.
draw::Pictures CSumrekaiView::PictureBlocks() {
    draw::Pictures p;
    p.width = PictureWidth;
    p.height = PictureHeight;
    p.screen = BlockData(ScreenBits);
    p.screenBytes = ScreenBits.size();
    p.background = BlockData(BackgroundBits);
    p.backgroundBytes = BackgroundBits.size();
    p.sprites = BlockData(SpriteBits);
    p.spriteBytes = SpriteBits.size();
    p.glyphs = BlockData(GlyphSheet);
    p.glyphBytes = GlyphSheet.size();
    p.saveUnder = BlockData(SaveUnderBits);
    p.saveUnderBytes = SaveUnderBits.size();
    p.saveUnderRect = &SaveUnderRect;
    return p;
}

// Built anew for each call, so whatever must last between calls lives in the view. The callback
// captures this, so the canvas must not outlive the view.
draw::BoardCanvas CSumrekaiView::Canvas() {
    return draw::BoardCanvas(PictureBlocks(),
                             [this](const BoardRect& r) { InvalidateBoardRect(&r); });
}

void CSumrekaiView::DrawCoordGlyph(int x, int y, int glyph) {
    Canvas().DrawCoordGlyph(x, y, glyph, RawSheet(res::kCoordGlyphs));
}

void CSumrekaiView::DrawTurnGlyph(int x, int y, int glyph, int colour, int turned) {
    Canvas().DrawTurnGlyph(x, y, glyph, colour, turned, RawSheet(res::kTurnGlyphs));
}

void CSumrekaiView::DrawPlayerGlyph(int x, int y, int glyph, int colour) {
    Canvas().DrawPlayerGlyph(x, y, glyph, colour, RawSheet(res::kPlayerGlyphs));
}

void CSumrekaiView::DrawSmallGlyph(int x, int y, int glyph, int colour, int flags) {
    Canvas().DrawSmallGlyph(x, y, glyph, colour, flags, RawSheet(res::kCoordGlyphs));
}

void CSumrekaiView::DrawDigitGlyph(int x, int y, int digit, int colour, int turned) {
    Canvas().DrawDigitGlyph(x, y, digit, colour, turned, RawSheet(res::kDigitGlyphs));
}

void CSumrekaiView::DrawInfoPanel() {
    Canvas().DrawInfoPanel(RawSheet(res::kInfoPanel));
}

void CSumrekaiView::DrawButtonPanel(int firstRowOnly) {
    Canvas().DrawButtonPanel(firstRowOnly, RawSheet(res::kButtonPanel));
}

void CSumrekaiView::DrawPanelButton(int column, int row, int pressed) {
    // Only 1 selects the pressed sheet; 0 or 2, say, draws from the sheet that DrawButtonPanel
    // uses.
    const int sheet = pressed == 1 ? res::kButtonsPressed : res::kButtonPanel;
    Canvas().DrawPanelButton(column, row, RawSheet(sheet));
}

void CSumrekaiView::DrawCoordinates() {
    // BoardFlipped is 0 or -1, so it is tested against 0; a comparison with 1 would never hold.
    Canvas().DrawCoordinates(BoardFlipped != 0, RawSheet(res::kCoordGlyphs));
}

void CSumrekaiView::DrawPieceOnBackground(int x, int y, int code) {
    Canvas().DrawPieceOnBackground(x, y, code);
}

void CSumrekaiView::DrawPieceTransparent(int x, int y, int code) {
    Canvas().DrawPieceTransparent(x, y, code);
}

void CSumrekaiView::DrawPieceAt(int x, int y, int code, int /*unused*/) {
    Canvas().DrawPieceAt(x, y, code, BoardFlipped != 0);
}

// Makes its own canvas instead of calling Canvas(), because the callback must also keep the
// reported rectangle for the immediate repaint.
void CSumrekaiView::DrawTurningPiece(int square, int phase) {
    // If several rectangles are reported, only the last is kept. Right and bottom are exclusive:
    // left 100 and right 140 give a width of 40.
    BoardRect cell{};
    draw::BoardCanvas canvas(PictureBlocks(), [&](const BoardRect& r) {
        InvalidateBoardRect(&r);
        cell = r;
    });
    // On false the function leaves before the repaint, as cell may still be all zeros.
    if (!canvas.DrawTurningPiece(CurrentPos.board, square, phase, BoardFlipped != 0)) return;
    // Each phase of the turn-over is seen: the cell is painted now, not when the loop idles.
    plat::RepaintRect(this,
                      QRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top));
}
