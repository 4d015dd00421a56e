// The game's one top-level window: the menu, one toolbar and the view. Its client area fits the
// 600 x 414 picture and the toolbar exactly; it remembers its placement, can become a compact
// window without caption, menu and toolbar, and ignores close requests while the view has greyed
// its close box.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <map>

#include "app/command_map.h"
#include "app/core/settings_values.h"

class QAction;
class QMenu;
class QMenuBar;
class QShortcut;
class QToolBar;
class CSumrekaiDoc;
class CSumrekaiView;

// The number of menu-bar lines the frame allows for (1 to 8), settled while it is created.
extern int MenuBarLines;
// Where the window stood before it went compact: left, top.
extern int CompactSavedPos[2];
// The toolbar's 13 slots: command ids, 0 for a separator.
extern const int ToolbarButtons[13];

enum ShowState : unsigned {
    SW_HIDE_STATE = 0,
    SW_SHOWNORMAL_STATE = 1,
    SW_SHOWMINIMIZED_STATE = 2,
    SW_SHOWMAXIMIZED_STATE = 3,
};
inline constexpr unsigned kRestoreToMaximized = 2;

// From and to "Settings" "WindowPos"; ReadWindowPlacement gives 1 when one was saved, else 0.
int ReadWindowPlacement(WindowPlacement* out);
void WriteWindowPlacement(const WindowPlacement& wp);

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(CSumrekaiDoc* doc);
    ~CMainFrame() override;

    // The window's creation: menu, view, toolbar, size, placement, compact form on a small
    // screen, centring. 0, or -1 when the view or the toolbar cannot be made.
    int Create();

    CSumrekaiView* View() const { return view_; }
    CSumrekaiDoc* Document() const { return doc_; }
    bool HasMenu() const { return menuBar_ != nullptr; }
    bool IsCompact() const { return compact_; }
    // The frame accepted a close: its view is gone and it waits to be deleted.
    bool IsClosed() const { return closed_; }
    QMenuBar* Menu() const { return menuBar_; }
    QToolBar* ToolBar() const { return toolBar_; }
    // The "手番(&T)" submenu of "盤設定(&B)", or null without a menu.
    QMenu* TurnMenu() const { return turnMenu_; }
    // The menu or toolbar action of a command, or null.
    QAction* Action(int id) const;

    // Runs a command through the view, the document, the frame and the application, when its
    // update leaves it enabled.
    bool OnCommand(int id);
    // The state that the update handlers give a command.
    bool UpdateCommand(CCmdUI& ui) const;
    // The framework's idle update: every toolbar button and menu-bar command now.
    void UpdateCommandStates();
    // Updates the items of one pull-down menu as it opens.
    void UpdateMenu(QMenu* menu);
    // Greys each submenu entry of the menu (the side to move, the byoyomi) whose commands are
    // all greyed, and enables the others.
    void UpdateSubmenuEntries();

    void FitFrameToPicture(int show);
    void CenterOnScreen();
    void OnViewCompact();
    void OnViewToolbar();
    // Greys or enables the close box (not in the compact window, which has none).
    void SetCloseBoxEnabled(bool enabled);
    // "<document title> - Brisora 将棋".
    void OnUpdateFrameTitle();

    // The client area: what lies under the menu bar (toolbar and view).
    QSize ClientSize() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The toolbar is not offered for hiding by a right click.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    CommandRoute Route() const;
    void BuildMessageMap();
    void LoadMenu();
    void DestroyMenu();
    bool CreateToolBar();
    void CreateAccelerators();
    void UpdateRecentFileItems(QMenu* fileMenu);
    void UpdateSubmenuEntry(QAction* entry);
    QAction* MakeAction(int id, const QString& text);
    int MaxClientHeight() const;
    void ApplyMaxSize();
    void ApplyShowState(unsigned showCmd);
    WindowPlacement CurrentPlacement() const;
    int MenuHeight() const;
    QRect WindowRect() const;
    void MoveWindowTo(QPoint topLeft);
    Qt::WindowFlags NormalFlags() const;

    CSumrekaiDoc* doc_;
    CSumrekaiView* view_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* turnMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    std::map<int, QAction*> toolActions_;  // toolbar actions by command id
    std::map<int, QAction*> menuActions_;  // menu actions by command id (rebuilt with the menu)
    bool compact_ = false;
    bool closed_ = false;
    bool closeBoxEnabled_ = true;
    bool updating_ = false;
    CommandMap messageMap_;
};
