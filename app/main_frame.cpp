#include "app/main_frame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QWindow>
#include <algorithm>

#include "app/app.h"
#include "app/command_ids.h"
#include "app/command_state.h"
#include "app/doc_template.h"
#include "app/document.h"
#include "app/game_state.h"
#include "app/picture.h"
#include "app/view.h"

int MenuBarLines = 1;
int CompactSavedPos[2] = {0, 0};

namespace {

constexpr int kToolbarHeight = 25;

QRect ScreenGeometry() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 640, 480);
}

}  // namespace

CMainFrame::CMainFrame(CSumrekaiDoc* doc) : doc_(doc) {
    setObjectName(QStringLiteral("MainFrame"));
    setWindowFlags(NormalFlags());
    BuildMessageMap();
}

CMainFrame::~CMainFrame() {
    if (view_) view_->OnDestroy();
    if (doc_ && doc_->Frame() == this) doc_->SetFrame(nullptr);
}

void CMainFrame::BuildMessageMap() {
    messageMap_.On(ID_VIEW_COMPACT, [this] { OnViewCompact(); });
    messageMap_.On(ID_VIEW_TOOLBAR, [this] { OnViewToolbar(); });
}

Qt::WindowFlags CMainFrame::NormalFlags() const {
    // A caption, a system menu and a minimize box, but no maximize box: the window is never
    // larger than the picture.
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    if (closeBoxEnabled_) f |= Qt::WindowCloseButtonHint;
    return f;
}

int CMainFrame::Create() {
    LoadMenu();
    view_ = new CSumrekaiView(doc_, this);
    setCentralWidget(view_);
    if (view_->OnCreate() != 0) {
        view_->OnDestroy();
        return -1;
    }
    if (!CreateToolBar()) {
        view_->OnDestroy();
        return -1;
    }
    CreateAccelerators();
    // The native window exists from here on, so its frame counts in the sizes and the centring
    // wherever the window system tells it before the window is shown.
    create();
    FitFrameToPicture(SW_HIDE_STATE);
    if (ScreenGeometry().height() < 480) OnViewCompact();
    CenterOnScreen();
    OnUpdateFrameTitle();
    return 0;
}

CommandRoute CMainFrame::Route() const {
    CommandRoute r;
    if (view_ && !view_->Destroyed()) r.targets.push_back(&view_->MessageMap());
    if (doc_) r.targets.push_back(&doc_->MessageMap());
    r.targets.push_back(&messageMap_);
    if (CSumrekaiApp* app = TheApp()) r.targets.push_back(&app->MessageMap());
    return r;
}

bool CMainFrame::OnCommand(int id) {
    if (!CommandGateOpen(id, CurrentCommandState())) return false;
    // A command that may run while a piece is dragged (an option, the help) ends the drag
    // first, without a move.
    if (DragActive && view_ && !view_->Destroyed()) {
        CCmdUI ui(id);
        if (!Route().Update(ui)) return false;
        view_->AbandonDrag();
    }
    return Route().Run(id);
}

bool CMainFrame::UpdateCommand(CCmdUI& ui) const {
    // The gate comes before every target: while board input is off only a few commands stay.
    if (!CommandGateOpen(ui.Id(), CurrentCommandState())) {
        ui.Enable(false);
        return false;
    }
    return Route().Update(ui);
}

int CMainFrame::MenuHeight() const {
    if (!menuBar_) return 0;
    int h = menuBar_->heightForWidth(PictureWidth);
    return h > 0 ? h : menuBar_->sizeHint().height();
}

int CMainFrame::MaxClientHeight() const {
    return PictureHeight + (compact_ ? 0 : kToolbarHeight);
}

void CMainFrame::ApplyMaxSize() {
    setMaximumSize(PictureWidth, MaxClientHeight() + MenuHeight());
}

QSize CMainFrame::ClientSize() const {
    return QSize(width(), height() - MenuHeight());
}

void CMainFrame::FitFrameToPicture(int show) {
    // The menu bar may wrap onto several lines at the picture's width: the largest size allows
    // for as many lines as it takes (up to 8), so the client area is exactly the picture and
    // the toolbar.
    int lineHeight = menuBar_ ? std::max(1, menuBar_->sizeHint().height()) : 1;
    MenuBarLines = std::clamp((MenuHeight() + lineHeight - 1) / lineHeight, 1, 8);
    ApplyMaxSize();
    move(0, 0);
    resize(1024, 1024);  // cut to the largest size
    if (layout()) layout()->activate();

    WindowPlacement wp;
    if (ReadWindowPlacement(&wp)) {
        if (show != SW_SHOWNORMAL_STATE) wp.showCmd = static_cast<unsigned>(show);
        move(wp.left, wp.top);
        resize(std::max(1, wp.right - wp.left), std::max(1, wp.bottom - wp.top));
        ApplyShowState(wp.showCmd);
    } else {
        ApplyShowState(static_cast<unsigned>(show));
    }
}

void CMainFrame::ApplyShowState(unsigned showCmd) {
    switch (showCmd) {
        case SW_HIDE_STATE:
            hide();
            break;
        case SW_SHOWMINIMIZED_STATE:
        case 6:  // minimize
        case 7:  // minimized, not active
            showMinimized();
            break;
        case SW_SHOWMAXIMIZED_STATE:
            showMaximized();
            break;
        default:
            showNormal();
            break;
    }
}

QRect CMainFrame::WindowRect() const {
    // Without a frame the window is its client; the toolkit may still remember an old frame.
    return compact_ ? geometry() : frameGeometry();
}

void CMainFrame::MoveWindowTo(QPoint topLeft) {
    if (compact_)
        setGeometry(QRect(topLeft, size()));
    else
        move(topLeft);
}

void CMainFrame::CenterOnScreen() {
    QRect screen = ScreenGeometry();
    QRect win = WindowRect();
    MoveWindowTo(
        QPoint(screen.width() / 2 - win.width() / 2, screen.height() / 2 - win.height() / 2));
}

WindowPlacement CMainFrame::CurrentPlacement() const {
    WindowPlacement wp;
    wp.showCmd = isMinimized()   ? SW_SHOWMINIMIZED_STATE
                 : isMaximized() ? SW_SHOWMAXIMIZED_STATE
                                 : SW_SHOWNORMAL_STATE;
    QRect inner = geometry(), outer = frameGeometry();
    QRect normal = (isMinimized() || isMaximized()) ? normalGeometry() : inner;
    wp.left = normal.left() - (inner.left() - outer.left());
    wp.top = normal.top() - (inner.top() - outer.top());
    wp.right = normal.left() + normal.width() + (outer.right() - inner.right());
    wp.bottom = normal.top() + normal.height() + (outer.bottom() - inner.bottom());
    return wp;
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    // While the view has greyed the close box (a computer's or partner's turn, a dial, the mate
    // search, an announcement) nothing closes, in the compact window too.
    if (!view_ || view_->Destroyed() || view_->CloseAllowed == 0) {
        e->ignore();
        return;
    }
    WindowPlacement wp = CurrentPlacement();
    wp.flags = isMaximized() ? kRestoreToMaximized : 0;
    WriteWindowPlacement(wp);
    if (doc_ && !doc_->SaveModified()) {
        e->ignore();
        return;
    }
    e->accept();
    closed_ = true;
    // The document closes: the view goes, then the frame; the message loop ends with it.
    view_->OnDestroy();
    hide();
    if (CSumrekaiApp* app = TheApp(); app && app->MainFrame() == this) app->OnMainFrameClosed();
}

void CMainFrame::OnViewToolbar() {
    if (toolBar_) toolBar_->setVisible(toolBar_->isHidden());
}

void CMainFrame::OnViewCompact() {
    QRect win = WindowRect();
    QSize client = ClientSize();
    bool wasVisible = isVisible();
    if (!compact_) {
        compact_ = true;
        CompactSavedPos[0] = win.left();
        CompactSavedPos[1] = win.top();
        DestroyMenu();
        OnViewToolbar();
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    } else {
        compact_ = false;
        closeBoxEnabled_ = !view_ || view_->CloseAllowed != 0;
        setWindowFlags(NormalFlags());
        LoadMenu();
        OnViewToolbar();
    }
    // New flags give a new native window: it is shown (when the frame was) and created before
    // it is placed, so that its frame is known.
    if (wasVisible) show();
    create();
    if (layout()) layout()->activate();
    ApplyMaxSize();
    if (compact_) {
        // Without a frame the window's rectangle is its client's; the largest size cuts the
        // height to the picture's.
        setGeometry(QRect(QPoint(0, 0), client.boundedTo(maximumSize())));
    } else {
        move(CompactSavedPos[0], CompactSavedPos[1]);
        resize(client.width(), client.height() + MenuHeight() + kToolbarHeight);
    }
    update();
}

void CMainFrame::SetCloseBoxEnabled(bool enabled) {
    closeBoxEnabled_ = enabled;
    if (compact_) return;
    Qt::WindowFlags f = NormalFlags();
    if (QWindow* w = windowHandle(); w && isVisible()) {
        // Changing the flags through the widget would hide and show the window; the window
        // system only needs the new hints.
        overrideWindowFlags(f);
        w->setFlags(f);
    } else {
        setWindowFlags(f);
    }
}

void CMainFrame::OnUpdateFrameTitle() {
    std::string title;
    if (doc_) title = doc_->GetTitle() + " - ";
    if (CSumrekaiApp* app = TheApp(); app && app->DocTemplate())
        title += app->DocTemplate()->WindowTitle();
    setWindowTitle(QString::fromStdString(title));
}
