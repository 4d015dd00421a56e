// The board as the view draws it with the game's own pictures: the information panel and the
// coordinates of its creation, cells, hands, the piece box, the hand picture and the hit test
// through the view's members; and pictures of the board for a person to look at (build folder,
// screenshots/).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <cstring>

#include "app/core/board_canvas.h"
#include "app/core/setups.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/resource_ids.h"
#include "app/view.h"
#include "platform/blit.h"
#include "platform/resources.h"
#include "rules/position.h"
#include "tests/app/app_fixtures.h"

namespace {

QByteArray Sheet(int id) {
    auto bytes = plat::LoadResource(kResBinData, id);
    return bytes.value_or(QByteArray());
}

class ViewDrawing : public fixtures::AppTest {
protected:
    void SetUp() override {
        fixtures::AppTest::SetUp();
        fixtures::ClearResources();  // the program's own pictures
        BoardFlipped = 0;
    }
    void TearDown() override {
        BoardFlipped = 0;
        fixtures::AppTest::TearDown();
    }

    CSumrekaiView* StartView() {
        Start();
        EXPECT_NE(app->MainFrame(), nullptr);
        view = app->MainFrame() ? app->MainFrame()->View() : nullptr;
        return view;
    }

    uint8_t Px(int x, int y) const {
        return view->ScreenBits[static_cast<size_t>(PictureHeight - 1 - y) * PictureWidth + x];
    }
    uint8_t& PxRef(int x, int y) {
        return view->ScreenBits[static_cast<size_t>(PictureHeight - 1 - y) * PictureWidth + x];
    }
    uint8_t Bg(int x, int y) const {
        uint8_t b =
            view->BackgroundBits[static_cast<size_t>(PictureHeight - 1 - y) * (PictureWidth / 2) +
                                 x / 2];
        return (x & 1) ? (b & 15) : (b >> 4);
    }
    // Sprite c's pixel (row i from the top, column j) as resource 100 holds it.
    uint8_t Sprite(int c, int i, int j) const {
        return view->SpriteBits[static_cast<size_t>(c) * 1440 + (39 - i) * 36 + j];
    }
    void ExpectSpriteOnBackground(int x, int y, int c) {
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 36; ++j) {
                const uint8_t s = Sprite(c, i, j);
                ASSERT_EQ(Px(x + j, y + i), (s & 15) ? s : Bg(x + j, y + i))
                    << "sprite " << c << " at " << j << "," << i;
            }
    }
    void RedrawAll() {
        for (int code = 21; code <= 109; ++code) view->RedrawCell(code);
        for (int k = 1; k <= 7; ++k) view->RedrawCell(0xE0 + k);
        for (int k = 1; k <= 7; ++k) view->RedrawCell(0xF0 + k);
    }

    CSumrekaiView* view = nullptr;
};

TEST_F(ViewDrawing, CreationDrawsTheInformationPanel) {
    ASSERT_NE(StartView(), nullptr);
    const QByteArray panel = Sheet(res::kInfoPanel);
    ASSERT_EQ(panel.size(), 108 * 106);
    int coloured = 0;
    for (int i = 0; i < 106; ++i)
        for (int j = 0; j < 108; ++j) {
            const uint8_t v = static_cast<uint8_t>(panel[(105 - i) * 108 + j]);
            const uint8_t want = v == 25 ? 23 : v == 28 ? 24 : v == 32 ? 25 : v == 42 ? 26 : 0;
            ASSERT_EQ(Px(486 + j, 142 + i), want) << j << "," << i;
            coloured += want != 0;
        }
    EXPECT_GT(coloured, 108 * 106 / 2) << "the panel is mostly its light ground";
}

TEST_F(ViewDrawing, CreationLabelsTheBoardInBothPictures) {
    ASSERT_NE(StartView(), nullptr);
    const QByteArray coords = Sheet(res::kCoordGlyphs);
    ASSERT_EQ(coords.size(), 21 * 144);
    auto expectLabel = [&](int x, int y, int g) {
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                const uint8_t want = coords[g * 144 + (11 - i) * 12 + j] ? 15 : 0;
                ASSERT_EQ(Px(x + j, y + i), want) << "glyph " << g;
                ASSERT_EQ(Bg(x + j, y + i), want) << "glyph " << g;
            }
    };
    for (int c = 0; c < 9; ++c) expectLabel(136 + 38 * c, 2, c);
    for (int r = 0; r < 9; ++r) expectLabel(472, 38 + 42 * r, 9 + r);
    // Flipped: "1" at the left and "九" at the top, still part of the background.
    BoardFlipped = -1;
    view->DrawCoordinates();
    expectLabel(136, 2, 8);
    expectLabel(472, 38, 17);
    view->RestoreRect(130, 0, 480, 20);
    expectLabel(136, 2, 8);
}

TEST_F(ViewDrawing, EveryRealSpriteLeavesItsBorderUntouched) {
    ASSERT_NE(StartView(), nullptr);
    for (int c = 0; c < 32; ++c) {
        for (int y = 100; y < 140; ++y)
            for (int x = 200; x < 236; ++x) PxRef(x, y) = static_cast<uint8_t>(100 + (x + y) % 40);
        view->DrawPieceTransparent(200, 100, c);
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 36; ++j) {
                const uint8_t s = Sprite(c, i, j);
                const uint8_t was = static_cast<uint8_t>(100 + (200 + j + 100 + i) % 40);
                const bool border = i < 2 || i == 39 || j == 0 || j == 35;
                if (border || (s & 15) == 0) {
                    ASSERT_EQ(Px(200 + j, 100 + i), was) << "sprite " << c << " " << j << "," << i;
                } else {
                    ASSERT_EQ(Px(200 + j, 100 + i), s);
                }
            }
    }
}

TEST_F(ViewDrawing, CellsAndHandsFollowTheFlip) {
    ASSERT_NE(StartView(), nullptr);
    BuildEvenGame(CurrentPos, PieceBox);
    CurrentPos.hands[HandIndex(kBishop, false)] = 1;
    CurrentPos.hands[HandIndex(kPawn, true)] = 3;
    RedrawAll();
    ExpectSpriteOnBackground(124 + 38 * 8, 23 + 42 * 6, kPawn);  // 1七 sente pawn
    ExpectSpriteOnBackground(124 + 38 * 4, 23, kGoteKing);       // 5一 gote king
    ExpectSpriteOnBackground(486, 368, kBishop);                 // sente's bishop
    ExpectSpriteOnBackground(6 + 36, 132, kPawn | kGoteBit);     // gote's pawns
    BoardFlipped = -1;
    RedrawAll();
    ExpectSpriteOnBackground(124, 23 + 42 * 2, kPawn | kGoteBit);  // 1七, turned
    ExpectSpriteOnBackground(124 + 38 * 4, 23 + 42 * 8, kKing);    // 5一 at the bottom
    ExpectSpriteOnBackground(60, 12, kBishop | kGoteBit);          // sente's hand, top
    ExpectSpriteOnBackground(486 + 36, 248, kPawn);                // gote's, bottom
}

TEST_F(ViewDrawing, HitTestAndSquarePointsFollowTheFlip) {
    ASSERT_NE(StartView(), nullptr);
    draw::BoardHit hit{};
    view->HitTest(130, 30, &hit);
    EXPECT_EQ(hit.kind, draw::kHitBoard);
    EXPECT_EQ(hit.slot, 21);
    view->HitTest(30, 20, &hit);
    EXPECT_EQ(hit.kind, draw::kHitGoteHand);
    int x = 0, y = 0;
    ASSERT_TRUE(view->SquareToPixel(0xF7, &x, &y));
    EXPECT_EQ(x, 78);
    EXPECT_EQ(y, 154);
    BoardFlipped = -1;
    view->HitTest(130, 30, &hit);
    EXPECT_EQ(hit.slot, 109);
    view->HitTest(30, 20, &hit);
    EXPECT_EQ(hit.kind, draw::kHitSenteHand);
    ASSERT_TRUE(view->SquareToPixel(0xF7, &x, &y));
    EXPECT_EQ(x, 504);
    EXPECT_EQ(y, 270);
    EXPECT_FALSE(view->SquareToPixel(0xE0, &x, &y));
}

TEST_F(ViewDrawing, TurningPieceAndPanelButtons) {
    ASSERT_NE(StartView(), nullptr);
    BuildEvenGame(CurrentPos, PieceBox);
    view->show();
    view->DrawTurningPiece(MakeSquare(2, 8), 5);  // sente's rook on 2八, full width
    ExpectSpriteOnBackground(124 + 38 * 7, 23 + 42 * 7, kRook);
    const std::vector<uint8_t> before = view->ScreenBits;
    view->DrawTurningPiece(30, 3);   // off the board
    view->DrawTurningPiece(200, 3);  // no square at all
    EXPECT_EQ(view->ScreenBits, before);

    const QByteArray raised = Sheet(res::kButtonPanel), pressed = Sheet(res::kButtonsPressed);
    auto colour = [](uint8_t v) -> uint8_t {
        return v == 7 ? 29 : v == 248 ? 27 : v == 255 ? 15 : 0;
    };
    view->DrawButtonPanel(0);
    view->DrawPanelButton(1, 0, 1);  // forward one, pressed
    for (int i = 0; i < 106; ++i)
        for (int j = 0; j < 108; ++j) {
            const bool cell = i < 21 && j >= 54;
            const QByteArray& src = cell ? pressed : raised;
            ASSERT_EQ(Px(486 + j, 142 + i), colour(static_cast<uint8_t>(src[(105 - i) * 108 + j])));
        }
    view->DrawButtonPanel(1);  // the book modes' panel: the first row only
    for (int y = 164; y < 248; ++y)
        for (int x = 486; x < 594; ++x) ASSERT_EQ(Px(x, y), 15);
}

TEST_F(ViewDrawing, HeldPiecePictureComesAndGoes) {
    ASSERT_NE(StartView(), nullptr);
    const std::vector<uint8_t> before = view->ScreenBits;
    view->DrawHeldPieceBottom(300, 200, kSilver);
    EXPECT_EQ(view->SaveUnderRect, (BoardRect{284, 184, 320, 280}));
    EXPECT_NE(view->ScreenBits, before);
    view->RestoreUnder();
    EXPECT_EQ(view->ScreenBits, before);
    view->DrawHeldPieceTop(143, 44, draw::kEmptyHand);
    EXPECT_EQ(view->SaveUnderRect, (BoardRect{127, 0, 163, 65}));
    view->RestoreUnder();
    EXPECT_EQ(view->ScreenBits, before);
}

// --- Pictures for a person to look at ---

QString ShotPath(const char* name) {
    const char* build = std::getenv("SHOGI_BUILD_DIR");
    QDir dir(QString::fromLocal8Bit(build ? build : "."));
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/%1").arg(QString::fromLatin1(name)));
}

// An even game after fifteen plies of a rook-exchange opening: both sides hold a bishop and
// pawns, sente's rook stands on 3四 and gote's on 8六, gote's silver on 2二.
void PlayOpening() {
    uint8_t box[8];
    BuildEvenGame(CurrentPos, box);
    struct {
        int fromFile, fromRank, toFile, toRank;
        bool promote;
    } plies[] = {
        {7, 7, 7, 6, false}, {3, 3, 3, 4, false}, {8, 8, 2, 2, true},  {3, 1, 2, 2, false},
        {2, 7, 2, 6, false}, {8, 3, 8, 4, false}, {2, 6, 2, 5, false}, {8, 4, 8, 5, false},
        {2, 5, 2, 4, false}, {2, 3, 2, 4, false}, {2, 8, 2, 4, false}, {8, 5, 8, 6, false},
        {8, 7, 8, 6, false}, {8, 2, 8, 6, false}, {2, 4, 3, 4, false},
    };
    for (auto& p : plies) {
        const Square from = MakeSquare(p.fromFile, p.fromRank), to = MakeSquare(p.toFile, p.toRank);
        Move m{from, static_cast<uint8_t>(CurrentPos.board[from] | (p.promote ? kPromoteFlag : 0)),
               to, CurrentPos.board[to]};
        ApplyMove(&m);
    }
}

TEST_F(ViewDrawing, SavesScreenshotsOfTheBoard) {
    ASSERT_NE(StartView(), nullptr);
    PlayOpening();
    ASSERT_EQ(CurrentPos.hands[HandIndex(kPawn, false)], 3);
    ASSERT_EQ(CurrentPos.hands[HandIndex(kPawn, true)], 2);
    ASSERT_EQ(CurrentPos.hands[HandIndex(kBishop, false)], 1);
    ASSERT_EQ(CurrentPos.hands[HandIndex(kBishop, true)], 1);
    view->show();

    // Sente, at the bottom, takes the bishop from the hand to drop it on 5五.
    RedrawAll();
    CurrentPos.hands[HandIndex(kBishop, false)] = 0;
    view->RedrawCell(0xE0 + kBishop);
    int x = 0, y = 0;
    view->SquareToPixel(MakeSquare(5, 5), &x, &y);
    view->DrawHeldPieceBottom(x, y, kBishop);
    QImage upright = view->grab().toImage();
    ASSERT_TRUE(upright.save(ShotPath("board_unflipped.png")));
    view->RestoreUnder();
    CurrentPos.hands[HandIndex(kBishop, false)] = 1;

    // The same position turned: gote at the bottom; sente's hand reaches down from the top
    // toward 5五 with a pawn, and gote's empty hand hangs over its own hand.
    BoardFlipped = -1;
    view->DrawCoordinates();
    RedrawAll();
    view->SquareToPixel(MakeSquare(5, 5), &x, &y);
    view->DrawHeldPieceTop(x, y, kPawn);
    QImage flipped = view->grab().toImage();
    ASSERT_TRUE(flipped.save(ShotPath("board_flipped.png")));
    view->RestoreUnder();

    // Board editing from the mating problem's start: gote's hand full, a few pieces in the box.
    BoardFlipped = 0;
    view->DrawCoordinates();
    BuildMateProblem(CurrentPos, PieceBox);
    const int moved[8][2] = {{kRook, 1},  {kGold, 2}, {kSilver, 1}, {kKnight, 2},
                             {kLance, 1}, {kPawn, 6}, {kBishop, 0}, {kKing, 0}};
    for (auto [kind, n] : moved) {
        CurrentPos.hands[HandIndex(kind, true)] -= uint8_t(n);
        PieceBox[kind] += uint8_t(n);
    }
    CurrentPos.board[MakeSquare(5, 3)] = kGold;  // sente's gold on 5三
    RedrawAll();
    view->DrawPieceBox();
    ASSERT_TRUE(view->grab().toImage().save(ShotPath("board_edit.png")));

    EXPECT_EQ(upright.size(), QSize(PictureWidth, PictureHeight));
    EXPECT_EQ(flipped.size(), QSize(PictureWidth, PictureHeight));
}

}  // namespace
