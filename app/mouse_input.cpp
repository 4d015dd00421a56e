// The view's mouse: presses, moves and releases by mode, and the drag of a piece of the side to
// move, from the lift at the press to the move made (or the piece put back) at the release.
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>

#include "app/app.h"
#include "app/book_commands.h"
#include "app/command_ids.h"
#include "app/core/command_rules.h"
#include "app/core/drag_zone.h"
#include "app/framework.h"
#include "app/game_hooks.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/mouse_hooks.h"
#include "app/view.h"
#include "app/voice.h"
#include "book/book.h"
#include "rules/game_globals.h"
#include "rules/move_rules.h"
#include "rules/position.h"

namespace {

constexpr int kVoicePieceSetDown = 61;

bool HumanToMove() {
    return IsHumanPlayer(SideToMove == kSenteToMove ? SentePlayer : GotePlayer);
}

bool GoteToMove() {
    return SideToMove != kSenteToMove;
}

// The side to move is shown at the bottom: sente on the unflipped board, gote on the flipped.
bool MoverAtBottom() {
    return (SideToMove == kSenteToMove) == (BoardFlipped == 0);
}

int ZoneLimit() {
    return DragZoneLimit(MoverAtBottom());
}

// Whether the window system may let the program move the pointer. Wayland does not, and
// neither do the platforms without a screen.
bool PointerCanBeMoved() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows") ||
           platform == QLatin1String("cocoa");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The window's mouse events.

void CSumrekaiView::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(p.x(), p.y());
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(p.x(), p.y());
}

void CSumrekaiView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    OnMouseMove(p.x(), p.y());
}

void CSumrekaiView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) OnLButtonUp(p.x(), p.y());
}

void CSumrekaiView::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click comes only as this: a drag that the first press began
    // has ended with the first release.
    if (e->button() == Qt::LeftButton) OnLButtonDblClk();
}

// ---------------------------------------------------------------------------------------------
// Dispatch by mode.

void CSumrekaiView::OnLButtonDown(int x, int y) {
    switch (GameMode) {
        case MODE_GAME:
            if (HumanToMove()) BeginDrag(x, y);
            break;
        case MODE_EDIT:
            EditPickUp(x, y);
            break;
        case MODE_TEACH:
            BeginDrag(x, y);
            break;
        case MODE_BOOK_REGISTER:
        case MODE_BOOK_EDIT:
            // While a book step runs, a press starts nothing inside it.
            if (PanelIdle == 0) break;
            if (PressPanelButton(x, y) == 1) {
                InputMove.piece = 0xFF;
                BookDragReady = 0;
            } else {
                BeginDrag(x, y);
            }
            break;
        case MODE_REPLAY:
        case MODE_AUTOREPLAY:
            PressPanelButton(x, y);
            break;
        default:
            break;
    }
}

void CSumrekaiView::OnMouseMove(int x, int y) {
    switch (GameMode) {
        case MODE_GAME:
            if (HumanToMove()) DragMove(x, y);
            break;
        case MODE_EDIT:
            EditDragMove(x, y);
            break;
        case MODE_TEACH:
            DragMove(x, y);
            break;
        case MODE_BOOK_REGISTER:
        case MODE_BOOK_EDIT:
            if (PanelIdle == 1 && BookDragReady == 1) DragMove(x, y);
            break;
        default:
            break;
    }
}

namespace {

// A move of the register mode: recorded, its formation stored when the book's side made it,
// and the free entries shown; when none is left the even-game start comes back. The move that
// would fill the record is taken back from the board instead, and nothing is stored for it.
void EnterRegisterMove(CSumrekaiView& view) {
    if (!BookRecordTakesMove()) {
        view.ShowRecordFull();
        view.UndoBoardMove(&InputMove);
        return;
    }
    view.AppendRecordMove(&InputMove);
    const bool bookSideMoved = SideToMove == kSenteToMove ? BookSide != 0 : BookSide == 0;
    if (bookSideMoved && RegisterFormationMoveHook) RegisterFormationMoveHook(&InputMove);
    if (ShowFormationsLeftHook && ShowFormationsLeftHook() == 0) {
        AppMessageBox(kBookNoRoom);
        view.SetupEvenGame();
    }
}

}  // namespace

void CSumrekaiView::OnLButtonUp(int x, int y) {
    switch (GameMode) {
        case MODE_GAME:
            if (HumanToMove() && EndDrag(x, y) == 1) EnterGameMove();
            break;
        case MODE_EDIT:
            EditDrop(x, y);
            break;
        case MODE_TEACH:
            if (EndDrag(x, y) == 1) EnterTeachMove();
            break;
        case MODE_BOOK_REGISTER:
        case MODE_BOOK_EDIT:
            if (PanelIdle != 1) break;
            // The release of a panel button's press.
            if (BookDragReady == 0) {
                BookDragReady = 1;
                break;
            }
            if (EndDrag(x, y) != 1) break;
            if (GameMode == MODE_BOOK_REGISTER)
                EnterRegisterMove(*this);
            else if (EnterBookEditMoveHook)
                EnterBookEditMoveHook(*this, &InputMove);
            break;
        default:
            break;
    }
}

void CSumrekaiView::OnLButtonDblClk() {
    if (GameMode != MODE_IDLE && GameMode != MODE_GAME) return;
    if (CMainFrame* frame = Frame()) frame->OnCommand(ID_VIEW_COMPACT);
}

// ---------------------------------------------------------------------------------------------
// The drag.

void CSumrekaiView::CaptureForDrag() {
    // The cursor stays hidden over every window of the program while the mouse is held.
    grabMouse(QCursor(Qt::BlankCursor));
}

void CSumrekaiView::ReleaseDragCapture() {
    if (QWidget::mouseGrabber() == this) releaseMouse();
}

namespace {

// The hand picture holding `piece` (0xFF: empty), reaching from the side to move's edge of the
// window. A gote piece is drawn with its side bit; a gote drop's piece byte is the bare kind.
void DrawDragHand(CSumrekaiView& view, DragPoint p, uint8_t piece) {
    int code = piece;
    if (piece != 0xFF && GoteToMove()) code |= kGoteBit;
    if (MoverAtBottom())
        view.DrawHeldPieceBottom(p.x, p.y, code);
    else
        view.DrawHeldPieceTop(p.x, p.y, code);
}

}  // namespace

void CSumrekaiView::PutBackLiftedPiece() {
    if (InputMove.piece == 0xFF) return;
    const int from = InputMove.from;
    if (IsDropCode(from)) {
        const int kind = DropKind(from);
        if (kind >= kRook && kind <= kPawn)
            ++CurrentPos.hands[HandIndex(kind, IsGoteDropCode(from))];
    } else if (IsBoardSquare(from)) {
        const uint8_t piece = InputMove.piece;
        // A piece byte marked for promotion goes back as the piece it was.
        CurrentPos.board[from] = PromotesNow(piece) ? Unpromoted(piece) : piece;
    }
    RedrawCell(from);
    UpdateWindow();
    InputMove.piece = 0xFF;  // nothing is lifted any more
}

void CSumrekaiView::BeginDrag(int x, int y) {
    if (DragActive == 1 || InputEnabled == 0 || InDragZone({x, y}, ZoneLimit())) return;
    DragActive = 1;
    CaptureForDrag();
    const DragPoint p = ClampToDragLimits({x, y}, DragLimits);
    draw::BoardHit hit{draw::kHitNothing, 0};
    HitTest(p.x, p.y, &hit);
    InputMove.piece = 0xFF;

    const bool gote = GoteToMove();
    if (hit.kind == draw::kHitBoard && IsBoardSquare(hit.slot)) {
        const Piece standing = CurrentPos.board[hit.slot];
        if (gote ? IsGotePiece(standing) : IsSentePiece(standing)) {
            CurrentPos.board[hit.slot] = kEmpty;
            RedrawCell(hit.slot);
            InputMove.from = hit.slot;
            InputMove.piece = standing;
        }
    } else if (hit.kind == (gote ? draw::kHitGoteHand : draw::kHitSenteHand) && hit.slot >= kRook &&
               hit.slot <= kPawn) {
        uint8_t& count = CurrentPos.hands[HandIndex(hit.slot, gote)];
        if (count > 0) {
            --count;
            const uint8_t from = DropCode(hit.slot, gote);
            RedrawCell(from);
            InputMove.from = from;
            InputMove.piece = hit.slot;
        }
    }
    DrawDragHand(*this, p, InputMove.piece);
    UpdateWindow();
}

void CSumrekaiView::DragMove(int x, int y) {
    if (DragActive != 1 || InputEnabled != 1) return;
    DragPoint p = ClampToDragLimits({x, y}, DragLimits);
    const int limit = ZoneLimit();
    if (InDragZone(p, limit)) {
        p = PushOutOfDragZone(p, DragShownPoint, limit);
        // The hand goes to the pushed point at once: where the pointer can be moved it follows
        // (its move comes back as a mouse move to the same point), and where a window system
        // ignores the move (XWayland) the hand still stays out of the zone.
        if (PointerCanBeMoved()) QCursor::setPos(mapToGlobal(QPoint(p.x, p.y)));
    }
    DragShownPoint = p;
    RestoreUnder();
    DrawDragHand(*this, p, InputMove.piece);
    UpdateWindow();
}

int CSumrekaiView::EndDrag(int x, int y) {
    if (DragActive == 0) return 0;
    if (InputEnabled == 0) {
        // Nothing is entered now, but the drag ends whole: the piece back and the mouse free.
        CancelDrag();
        return 0;
    }
    DragActive = 0;
    ReleaseDragCapture();
    const DragPoint p = ClampToDragLimits({x, y}, DragLimits);
    draw::BoardHit hit{draw::kHitNothing, 0};
    HitTest(p.x, p.y, &hit);
    RestoreUnder();
    UpdateWindow();
    if (InputMove.piece == 0xFF) return 0;

    // Off the board (a hand, the panels) or back on its own square: the piece goes back.
    if (hit.kind != draw::kHitBoard || !IsBoardSquare(hit.slot) || hit.slot == InputMove.from) {
        PutBackLiftedPiece();
        return 0;
    }
    InputMove.to = hit.slot;
    InputMove.captured = CurrentPos.board[hit.slot];
    const bool gote = GoteToMove();
    const int verdict = gote ? ValidateGoteMove(&InputMove) : ValidateSenteMove(&InputMove);
    if (verdict != kMoveLegal) {
        // A refusal has been named by its voice; a cancelled question says nothing.
        PutBackLiftedPiece();
        return 0;
    }

    Piece placed = PromotesNow(InputMove.piece) ? PromotedPiece(InputMove.piece) : InputMove.piece;
    if (gote) placed |= kGoteBit;
    CurrentPos.board[InputMove.to] = placed;
    RedrawCell(InputMove.to);
    UpdateWindow();
    RunningClock = nullptr;
    if (InputMove.captured != kNoCapture) {
        InputEnabled = 0;
        AnimateCapture(InputMove.captured);
        InputEnabled = 1;
    }
    PlayVoice(kVoicePieceSetDown);
    return 1;
}

void CSumrekaiView::AbandonDrag() {
    if (DragActive == 0) return;
    if (GameMode == MODE_EDIT) {
        // The held piece goes into the box, as a drop off the board and the hands does.
        draw::BoardHit nowhere{draw::kHitNothing, 0};
        FinishEditDrag(nowhere);
        return;
    }
    CancelDrag();
}

// ---------------------------------------------------------------------------------------------
// A move entered in a game.

void CSumrekaiView::EnterGameMove() {
    if (AppendRecordMove(&InputMove) == 0) {
        // The move filled the record: announced, not sent, and the game ends. Input stays off
        // until then, so that no command runs inside the announcement.
        InputEnabled = 0;
        EnableCloseBox(0);
        AnnounceMove();
        RunningClock = nullptr;
        ShowRecordFull();
        SetMode(MODE_IDLE);
        InputEnabled = 1;
        return;
    }
    InputEnabled = 0;
    // The announcement may pump while an earlier clip ends.
    EnableCloseBox(0);
    if (LinkSendMoveHook) LinkSendMoveHook(&InputMove);
    AnnounceMove();
    TakeBackAllowed = 1;
    RunTurns();
    InputEnabled = 1;
}
