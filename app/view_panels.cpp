// The side box right of the board, the lower left panel and the clocks, drawn into the view's
// pictures by app/core/side_panels.h.
#include <QCoreApplication>
#include <QEvent>

#include "app/core/record.h"
#include "app/core/side_panels.h"
#include "app/game_state.h"
#include "app/raw_sheet.h"
#include "app/view.h"
#include "rules/game_globals.h"
#include "rules/position.h"

namespace {

// The sheets of the side box, held for one drawing.
struct Sheets {
    RawSheet coords{res::kCoordGlyphs}, turn{res::kTurnGlyphs}, players{res::kPlayerGlyphs},
        digits{res::kDigitGlyphs};
    operator panels::PanelSheets() const { return {coords, turn, players, digits}; }
};

bool MoverAtBottom() {
    return (SideToMove == kSenteToMove) == (BoardFlipped == 0);
}

}  // namespace

void CSumrekaiView::DrawTurnIndicator() {
    auto canvas = Canvas();
    panels::DrawTurnGlyphs(canvas, Sheets(), BoardFlipped != 0, SideToMove);
    if (PlayContext == kPlayContextGame)
        ShowStatusText(SideToMove == kSenteToMove ? "0先手番です" : "0後手番です");
}

void CSumrekaiView::DrawPlayerTypes() {
    auto canvas = Canvas();
    panels::DrawPlayerTypes(canvas, Sheets(), BoardFlipped != 0, SentePlayer, GotePlayer);
}

void CSumrekaiView::DrawLastMovePanel() {
    auto canvas = Canvas();
    panels::DrawLastMovePanel(canvas, Sheets(), BoardFlipped != 0, SideToMove, MoveNumber,
                              RecordPtr);
}

void CSumrekaiView::DrawMoveNumber() {
    auto canvas = Canvas();
    panels::DrawMoveNumber(canvas, Sheets(), MoverAtBottom(), MoveNumber);
}

void CSumrekaiView::DrawLastMove() {
    if (!RecordPtr || MoveNumber < 1 || MoveNumber > kRecordMaxMoves) return;
    auto canvas = Canvas();
    panels::DrawLastMove(canvas, Sheets(), MoverAtBottom(), RecordPtr[MoveNumber].move);
}

void CSumrekaiView::DrawClocks() {
    auto canvas = Canvas();
    panels::DrawClocks(canvas, BoardFlipped != 0, SenteClock, GoteClock);
}

void CSumrekaiView::DrawClockText(const char* text, int base, int step, int x, int y) {
    auto canvas = Canvas();
    panels::DrawClockText(canvas, text, base, step, x, y);
}

void CSumrekaiView::ClearLeftPanel() {
    auto canvas = Canvas();
    panels::ClearLeftPanel(canvas);
}

void CSumrekaiView::UpdateWindow() {
    // What update() marked is painted now rather than when the loop next goes idle.
    if (QWidget* top = window()) QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
}
