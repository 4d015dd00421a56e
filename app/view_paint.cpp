// How the screen picture reaches the window, and the view's small services to the frame.
#include <QApplication>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/view.h"
#include "platform/blit.h"

// Brings the 8-bit screen picture to the window and passes close-box, menu and close requests to
// the main frame. A paint event goes to OnDraw, which clips the dirty rectangle and blits that
// part with the colours in ViewBitmapInfo. ScreenPicture only points into ScreenBits, so its
// result must not outlive that buffer.
plat::IndexedPicture CSumrekaiView::ScreenPicture() const {
    plat::IndexedPicture pic;
    pic.bits = ScreenBits.empty() ? nullptr : ScreenBits.data();
    pic.width = PictureWidth;
    pic.height = PictureHeight;
    pic.stride = PictureWidth;
    return pic;
}

void CSumrekaiView::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    OnDraw(painter, e->rect());
}

void CSumrekaiView::OnDraw(QPainter& painter, const QRect& clip) {
    int x = clip.left(), y = clip.top();
    // The right edge is exclusive and is taken before x is clamped: a clip at -5 of width 20 ends
    // at 15, leaving 15 columns from 0.
    int right = std::min(clip.left() + clip.width(), PictureWidth);
    int bottom = std::min(clip.top() + clip.height(), PictureHeight);
    if (x >= PictureWidth || y >= PictureHeight || ScreenBits.empty()) return;
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (right <= x || bottom <= y) return;
    ViewBitmapInfo.width = PictureWidth;
    ViewBitmapInfo.height = PictureHeight;
    plat::BlitIndexed8(painter, QPoint(x, y), ScreenPicture(), ViewBitmapInfo.colors,
                       QRect(x, y, right - x, bottom - y));
}

void CSumrekaiView::InvalidateBoardRect(const BoardRect* r) {
    if (!r) return;
    // The right and bottom of a BoardRect are exclusive: 10 to 42 gives a width of 32.
    plat::InvalidateRect(this, QRect(r->left, r->top, r->right - r->left, r->bottom - r->top));
}

void CSumrekaiView::SetDragLimits(int left, int top, int right, int bottom) {
    DragLimits = {left, top, right, bottom};
}

CMainFrame* CSumrekaiView::Frame() const {
    // The cast gives null when the top-level window is not a CMainFrame, so callers test the
    // result.
    return dynamic_cast<CMainFrame*>(window());
}

void CSumrekaiView::EnableCloseBox(int enable) {
    // Stored even without a frame, because the animation host reads it back.
    CloseAllowed = enable ? 1 : 0;
    // The compact window has no close box to grey; the frame reads CloseAllowed in either form.
    if (CMainFrame* frame = Frame(); frame && frame->HasMenu())
        frame->SetCloseBoxEnabled(CloseAllowed != 0);
}

void CSumrekaiView::RefreshMenus() {
    CMainFrame* frame = Frame();
    if (!frame) return;
    // The side-to-move submenu is available only where its commands are (modes 0, 2 and 6).
    frame->UpdateSubmenuEntries();
    frame->UpdateCommandStates();
}

void CSumrekaiView::PostCloseToFrame() {
    // The zero timer closes from the event loop, not inside the caller, which may still be in
    // OnCreate. With the frame as context, the call is dropped if the frame is destroyed first.
    if (CMainFrame* frame = Frame()) QTimer::singleShot(0, frame, [frame] { frame->close(); });
}

void SetCursorIfOver(const QCursor& cursor, QWidget* window) {
    // widgetAt returns the innermost widget, so a pointer over a child of the window changes
    // nothing.
    if (window && QApplication::widgetAt(QCursor::pos()) == window) window->setCursor(cursor);
}
