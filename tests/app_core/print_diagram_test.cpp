// The printed board diagram as a one-bit picture, on glyphs made for the test: each glyph marks
// its kind by one ink pixel in its top row and has one row with ink at both ends, so that its
// place, its turn, its kind and filled against outline all show.
#include "app/core/print_diagram.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/rules/fixtures.h"

namespace {

using print::DrawDiagramPage;
using print::PagePicture;
using rulestest::Sq;

// The test glyph of kind k: ink at column k of row 0 and at columns 3 and 28 of row 20.
constexpr int kSpanRow = 20, kSpanLeft = 3, kSpanRight = 28;

std::vector<uint8_t> TestGlyphs() {
    std::vector<uint8_t> sheet(print::kGlyphSheetBytes, 0xFF);  // all paper
    auto ink = [&](int k, int column, int row) {
        const size_t at = size_t(k) * print::kGlyphBytes + size_t(31 - row) * 4 + column / 8;
        sheet[at] &= uint8_t(~(0x80 >> (column % 8)));
    };
    for (int k = 0; k < 16; ++k) {
        ink(k, k, 0);
        ink(k, kSpanLeft, kSpanRow);
        ink(k, kSpanRight, kSpanRow);
    }
    return sheet;
}

// Where glyph pixel (column, row) lands for a piece drawn at (x, y).
struct Point {
    int x, y;
};
Point Place(int x, int y, bool turned, int column, int row) {
    return turned ? Point{x + 31 - column, y + 6 + 31 - row} : Point{x + 5 + column, y + 6 + row};
}

// The kind marked at (x, y)'s top row: the marker column, or -1.
int MarkedKind(const PagePicture& page, int x, int y, bool turned) {
    int found = -1;
    for (int k = 0; k < 16; ++k) {
        const Point p = Place(x, y, turned, k, 0);
        if (page.Ink(p.x, p.y)) found = found == -1 ? k : -2;
    }
    return found;
}

class PrintDiagram : public testing::Test {
protected:
    GamePos pos = rulestest::EmptyPos();
    std::vector<uint8_t> glyphs = TestGlyphs();
    print::DiagramSource Source(bool flipped = false) {
        print::DiagramSource s;
        s.position = &pos;
        s.flipped = flipped;
        s.glyphs = glyphs;
        return s;
    }
    // The top left from which the piece on a square is drawn.
    static Point Cell(int square) {
        return {124 + 38 * ((square - 21) % 10), 23 + 42 * ((square - 21) / 10)};
    }
};

TEST_F(PrintDiagram, BoardLinesAndHandBoxes) {
    const PagePicture page = DrawDiagramPage(Source());
    struct Pixel {
        int x, y;
        bool ink;
        const char* what;
    };
    const Pixel pixels[] = {
        {120, 16, true, "board frame, top left"},
        {468, 408, true, "board frame, bottom right"},
        {469, 408, false, "right of the frame"},
        {468, 409, false, "below the frame"},
        {121, 17, false, "inside the frame"},
        {123, 23, true, "first lines' corner"},
        {465, 23, true, "first rank line's end"},
        {466, 23, false, "past the rank line"},
        {465, 401, true, "last lines' corner"},
        {123, 402, false, "past the file line"},
        {300, 23 + 42 * 5, true, "sixth rank line"},
        {123 + 38 * 4, 200, true, "fifth file line"},
        {124, 24, false, "inside a cell"},
        {8, 16, true, "top box"},
        {114, 174, true, "top box, bottom right"},
        {115, 174, false, "right of the top box"},
        {60, 100, false, "inside the top box"},
        {488, 252, true, "bottom box"},
        {594, 410, true, "bottom box's corner"},
        {595, 410, false, "right of the bottom box"},
        {300, 5, false, "no labels without a screen"},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(p.ink, page.Ink(p.x, p.y)) << p.what;
}

TEST_F(PrintDiagram, EveryKindStandsOnItsCellUprightForSenteAndTurnedForGote) {
    for (int k = 0; k < 16; ++k) {
        if (k == kEmpty || k == kOffBoard) continue;
        pos = rulestest::EmptyPos();
        pos.board[Sq(5, 5)] = Piece(k);
        pos.board[Sq(1, 1)] = Piece(kGoteBit | k);
        const PagePicture page = DrawDiagramPage(Source());
        const Point a = Cell(Sq(5, 5)), b = Cell(Sq(1, 1));
        EXPECT_EQ(k, MarkedKind(page, a.x, a.y, false)) << k;
        EXPECT_EQ(k, MarkedKind(page, b.x, b.y, true)) << k;
        // Outlines: the glyph's ink only, what lies between its ends untouched.
        for (const auto& [x, y, turned] : {std::tuple{a.x, a.y, false}, {b.x, b.y, true}}) {
            const Point left = Place(x, y, turned, kSpanLeft, kSpanRow);
            const Point right = Place(x, y, turned, kSpanRight, kSpanRow);
            EXPECT_TRUE(page.Ink(left.x, left.y)) << k;
            EXPECT_TRUE(page.Ink(right.x, right.y)) << k;
        }
    }
    // An empty square and an off-board cell draw nothing: the page is only the board.
    pos = rulestest::EmptyPos();
    EXPECT_EQ(DrawDiagramPage(Source()).Pixels(), DrawDiagramPage(print::DiagramSource{}).Pixels());
}

TEST_F(PrintDiagram, FilledPiecesPaintPaperBetweenTheEndsOfEachRowAndOutlinesDoNot) {
    for (bool filled : {false, true}) {
        PagePicture page;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 60; ++y) page.Set(x, y, true);
        if (filled)
            print::DrawPrintPieceFilled(page, glyphs, 10, 10, kGold);
        else
            print::DrawPrintPieceOutline(page, glyphs, 10, 10, kGold);
        const Point inside = Place(10, 10, false, 15, kSpanRow);
        const Point beyond = Place(10, 10, false, kSpanRight + 1, kSpanRow);
        const Point row0 = Place(10, 10, false, 0, 0);  // a row whose only ink is column 3
        EXPECT_EQ(!filled, page.Ink(inside.x, inside.y)) << filled;
        EXPECT_TRUE(page.Ink(beyond.x, beyond.y)) << "outside the span: untouched";
        EXPECT_TRUE(page.Ink(row0.x, row0.y)) << "left of the marker: untouched";
    }
}

// The left x of each piece drawn in a hand, found by its marker, left to right; ink that the
// page without pieces has there too (the boxes' frames) is no marker.
std::vector<int> HandPieces(const PagePicture& page, int kind, int y, bool turned) {
    static const PagePicture bare = DrawDiagramPage(print::DiagramSource{});
    std::vector<int> xs;
    for (int x = 0; x < print::kPageWidth; ++x) {
        const Point p = Place(x, y, turned, kind, 0);
        if (page.Ink(p.x, p.y) && !bare.Ink(p.x, p.y)) xs.push_back(x);
    }
    return xs;
}

TEST_F(PrintDiagram, PiecesInHandOverlapByTheirStepTheLeftmostOnTop) {
    struct Case {
        int kind;
        bool gote;
        int count;
        std::vector<int> xs;  // the pieces' left x, left to right
        int y;
    };
    const Case cases[] = {
        {kGold, false, 3, {540, 549, 558}, 328},
        {kPawn, false, 2, {486, 522}, 248},  // 72 / 1 is more than 36
        {kPawn, false, 18, {}, 248},
        {kRook, false, 1, {540}, 368},
        {kLance, true, 2, {60, 78}, 92},
        {kBishop, true, 5, {60, 64, 68, 72, 76}, 12},
    };
    for (const Case& c : cases) {
        pos = rulestest::EmptyPos();
        pos.hands[HandIndex(c.kind, c.gote)] = uint8_t(c.count);
        const PagePicture page = DrawDiagramPage(Source());
        std::vector<int> expected = c.xs;
        if (c.count == 18)
            for (int i = 0; i < 18; ++i) expected.push_back(486 + 4 * i);
        EXPECT_EQ(expected, HandPieces(page, c.kind, c.y, c.gote)) << c.kind << " x" << c.count;
        if (c.count >= 2) {
            // The leftmost piece is drawn last: its row span covers its neighbour's left end
            // and leaves the neighbour's right end.
            const int step = expected[1] - expected[0];
            const Point covered =
                Place(expected[1], c.y, c.gote, c.gote ? kSpanRight : kSpanLeft, kSpanRow);
            const Point shown =
                Place(expected[1], c.y, c.gote, c.gote ? kSpanLeft : kSpanRight, kSpanRow);
            if (step < kSpanRight - kSpanLeft) {
                EXPECT_FALSE(page.Ink(covered.x, covered.y)) << c.kind << " x" << c.count;
            }
            EXPECT_TRUE(page.Ink(shown.x, shown.y)) << c.kind << " x" << c.count;
        }
    }
}

TEST_F(PrintDiagram, TheFlippedDiagramTurnsBoardAndHands) {
    pos.board[Sq(7, 7)] = kPawn;
    pos.board[Sq(5, 1)] = kGoteBit | kKing;
    pos.hands[HandIndex(kRook, false)] = 1;
    pos.hands[HandIndex(kGold, true)] = 1;
    const PagePicture page = DrawDiagramPage(Source(/*flipped=*/true));
    const Point pawn = Cell(130 - Sq(7, 7)), king = Cell(130 - Sq(5, 1));
    EXPECT_EQ(kPawn, MarkedKind(page, pawn.x, pawn.y, true)) << "sente's pawn turned, on 3三";
    EXPECT_EQ(kKing, MarkedKind(page, king.x, king.y, false)) << "gote's king upright, on 5九";
    EXPECT_EQ(std::vector<int>{6}, HandPieces(page, kRook, 12, true)) << "sente's rook on top";
    EXPECT_EQ(std::vector<int>{540}, HandPieces(page, kGold, 328, false))
        << "gote's gold in the bottom box, upright";
    const Point unflipped = Cell(Sq(7, 7));
    EXPECT_EQ(-1, MarkedKind(page, unflipped.x, unflipped.y, false));
}

TEST_F(PrintDiagram, TheLabelsComeFromTheScreenInBlackAndWhite) {
    std::vector<uint8_t> screen(size_t(print::kPageWidth) * print::kPageHeight, 0);
    std::array<uint32_t, 256> colours{};
    colours[0] = 0xFFFFFF;  // paper
    colours[1] = 0x101010;  // ink
    colours[2] = 0xC0C0C0;  // light grey: paper
    colours[3] = 0x800000;  // dark red: ink
    auto put = [&](int x, int y, uint8_t index) {
        screen[size_t(print::kPageHeight - 1 - y) * print::kPageWidth + x] = index;
    };
    put(136, 2, 1);
    put(489, 13, 3);
    put(200, 8, 2);
    put(472, 38, 1);
    put(483, 413, 3);
    put(135, 2, 1);  // outside both label areas
    put(472, 37, 1);
    print::DiagramSource src = Source();
    src.screen = {screen, colours};
    const PagePicture page = DrawDiagramPage(src);
    EXPECT_TRUE(page.Ink(136, 2));
    EXPECT_TRUE(page.Ink(489, 13));
    EXPECT_FALSE(page.Ink(200, 8));
    EXPECT_TRUE(page.Ink(472, 38));
    EXPECT_TRUE(page.Ink(483, 413));
    EXPECT_FALSE(page.Ink(135, 2));
    EXPECT_FALSE(page.Ink(472, 37));
}

}  // namespace
