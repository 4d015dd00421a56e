// The main frame's menu (resource 2), toolbar, accelerators, and the updating of their items.
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include "app/app.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/resource_ids.h"
#include "platform/resources.h"

// Eleven commands and two separators. CreateToolBar gives out the strip's images in this order and
// a separator takes none, so a change of order here needs the same change in the bitmap.
const int ToolbarButtons[13] = {
    ID_FILE_OPEN,   ID_FILE_SAVE,   0, ID_BOARD_EDIT,   ID_TSUME_SETUP, ID_TSUME_SOLVE,
    ID_REPLAY,      ID_BOOK_SELECT, 0, ID_GAME_PLAYERS, ID_GAME_TEACH,  ID_GAME_TAKEBACK,
    ID_GAME_RESIGN,
};

namespace {

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One item of a pull-down menu: a command, a separator (id 0, no text) or a submenu.
struct MenuItem {
    // LoadMenu tests for 0 before it looks at sub. The -1 of a submenu's entry is never stored on
    // an action.
    int id;
    const char* text;
    std::vector<MenuItem> sub = {};
};

struct TopMenu {
    const char* text;
    std::vector<MenuItem> items;  // empty: the entry is itself a command
    // Read only when items is empty.
    int id = 0;
};

// Built once, at the first call. The text after a tab is only displayed, as the item's key; the
// keys themselves are bound in CreateAccelerators. The file menu has to stay the first pull-down,
// because LoadMenu takes that one as fileMenu_.
const std::vector<TopMenu>& MainMenu() {
    static const std::vector<TopMenu> menu = {
        {"ﾌｧｲﾙ(&F)",
         {{ID_FILE_OPEN, "開く(&O)...\tCtrl+O"},
          {ID_FILE_SAVE, "上書き保存(&S)\tCtrl+S"},
          {ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."},
          {ID_RECORD_MEMO, "メモ(&M)"},
          {0, nullptr},
          {ID_FILE_MRU_FILE1, "以前開いたファイル"},
          {0, nullptr},
          {ID_APP_EXIT, "終了(&X)"}}},
        {"対局(&G)",
         {{ID_GAME_TAKEBACK, "待った(&M)"},
          {ID_GAME_INTERRUPT, "中断(&A)"},
          {ID_GAME_RESIGN, "投了(&G)"},
          {ID_GAME_PLAYERS, "対局者(&T)..."},
          {ID_GAME_TEACH, "教育(&K)"}}},
        {"盤設定(&B)",
         {{ID_BOARD_EDIT, "盤編集(&E)"},
          {-1, "手番(&T)", {{ID_TURN_SENTE, "先手(&S)"}, {ID_TURN_GOTE, "後手(&G)"}}},
          {ID_BOARD_EVEN, "平手(&H)"},
          {ID_BOARD_FLIP, "盤反転(&R)"},
          {ID_BOARD_EXCHANGE, "駒交換(&C)"}}},
        {"詰将棋(&T)", {{ID_TSUME_SETUP, "詰初期(&S)"}, {ID_TSUME_SOLVE, "詰将棋(&M)"}}},
        {"棋譜再現(&K)", {}, ID_REPLAY},
        {"定跡(&J)",
         {{ID_BOOK_REGISTER, "登録(&R)..."},
          {ID_BOOK_EDIT, "編集(&E)..."},
          {ID_BOOK_DELETE, "消去(&D)..."},
          {ID_BOOK_SAVE, "保存(&S)"},
          {ID_BOOK_SELECT, "選択(&L)..."}}},
        {"その他(&O)",
         {{ID_OPTION_SOUND, "音声あり(&S)"},
          {-1, "秒読み(&C)", {{ID_BYOYOMI_SENTE, "先手(&S)"}, {ID_BYOYOMI_GOTE, "後手(&G)"}}}}},
        {"?(&H)",
         {{ID_HELP_INDEX, "目次(&C)\tF1"}, {0, nullptr}, {ID_APP_ABOUT, "バージョン情報(&A)..."}}},
    };
    return menu;
}

// A recent file as the menu shows it: long paths keep their first folder and the file name.
QString RecentDisplayName(const std::string& path) {
    QString p = QFile::decodeName(path.c_str());
    constexpr int kMaxLen = 30;
    // A path of up to 30 characters is shown whole. A longer one such as
    // /home/user/games/shogi/saved/final.kif (38) becomes /home/.../final.kif. The file name
    // itself is never cut, so the result can still exceed 30.
    if (p.size() > kMaxLen) {
        QString name = QFileInfo(p).fileName();
        // The search starts at 1 to step over the root's slash; with no further slash the head is
        // empty.
        int firstSep = (int)p.indexOf('/', 1);
        QString head = firstSep > 0 ? p.left(firstSep + 1) : QString();
        p = head + QStringLiteral("...") + QStringLiteral("/") + name;
    }
    // A single ampersand would mark a mnemonic in menu text. Doubling comes after the shortening,
    // so the length test counts the path's real characters.
    p.replace('&', QStringLiteral("&&"));
    return p;
}

// The strip's silver ground (and the silver inside its images) is the button's face: made
// clear, the button shows its own face there, enabled or greyed, instead of a silver patch.
QImage ButtonFaceClear(const QImage& strip) {
    // This format has an alpha channel and one 32-bit value per pixel, which the QRgb access to
    // the rows below depends on.
    QImage out = strip.convertToFormat(QImage::Format_ARGB32);
    // The match is exact and includes full opacity: a silver that is off by one in any channel
    // stays visible.
    const QRgb face = qRgb(192, 192, 192);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (row[x] == face) row[x] = qRgba(0, 0, 0, 0);
    }
    return out;
}

// Copies what the update handlers decided onto the action. A check state or text that they did not
// give leaves the action's present one alone.
void Apply(QAction* a, const CCmdUI& ui) {
    a->setEnabled(ui.Enabled());
    if (ui.Checked()) {
        // Only a checkable action can be checked, so this goes first.
        a->setCheckable(true);
        a->setChecked(*ui.Checked());
    }
    if (ui.Text()) a->setText(QString::fromStdString(*ui.Text()));
}

}  // namespace

// The id is kept twice: in the lambda for running the command, and as the action's data, from
// which the update walks read it back. Triggering goes through OnCommand, so the command gate is
// asked again even if the item's shown state is out of date.
QAction* CMainFrame::MakeAction(int id, const QString& text) {
    auto* a = new QAction(text, this);
    a->setData(id);
    a->setIconVisibleInMenu(false);
    connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return a;
}

// The menu's action wins for a command that is in both places. While the frame is compact the menu
// map is empty, and the toolbar's action is found instead.
QAction* CMainFrame::Action(int id) const {
    if (auto it = menuActions_.find(id); it != menuActions_.end()) return it->second;
    if (auto it = toolActions_.find(id); it != toolActions_.end()) return it->second;
    return nullptr;
}

// Runs at creation and again on leaving the compact window, so all pointers into the menu are set
// anew here.
void CMainFrame::LoadMenu() {
    DestroyMenu();
    menuBar_ = new QMenuBar(this);
    // Keeps the bar inside the window on every platform; MenuHeight counts it as part of the
    // frame's height.
    menuBar_->setNativeMenuBar(false);
    for (const TopMenu& top : MainMenu()) {
        // No pull-down opens for such an entry, so its state is refreshed by UpdateCommandStates
        // and not by UpdateMenu.
        if (top.items.empty()) {
            QAction* a = MakeAction(top.id, Q(top.text));
            menuBar_->addAction(a);
            menuActions_[top.id] = a;
            continue;
        }
        QMenu* menu = menuBar_->addMenu(Q(top.text));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
        for (const MenuItem& item : top.items) {
            if (item.id == 0) {
                menu->addSeparator();
            } else if (!item.sub.empty()) {
                QMenu* sub = menu->addMenu(Q(item.text));
                connect(sub, &QMenu::aboutToShow, this, [this, sub] { UpdateMenu(sub); });
                for (const MenuItem& s : item.sub) {
                    QAction* a = MakeAction(s.id, Q(s.text));
                    sub->addAction(a);
                    menuActions_[s.id] = a;
                }
                // The submenu is recognised by its first command; putting another item first would
                // leave turnMenu_ null.
                if (item.sub.front().id == ID_TURN_SENTE) turnMenu_ = sub;
            } else {
                QAction* a = MakeAction(item.id, Q(item.text));
                menu->addAction(a);
                menuActions_[item.id] = a;
                if (item.id == ID_FILE_MRU_FILE1) recentPlaceholder_ = a;
            }
        }
        if (!fileMenu_) fileMenu_ = menu;
    }
    setMenuBar(menuBar_);
}

// Does nothing without a menu. The map and the pointers are cleared before the bar goes, so that
// Action, UpdateMenu and MenuHeight cannot reach items of the old one.
void CMainFrame::DestroyMenu() {
    if (!menuBar_) return;
    menuActions_.clear();
    fileMenu_ = nullptr;
    turnMenu_ = nullptr;
    recentPlaceholder_ = nullptr;
    QMenuBar* old = menuBar_;
    menuBar_ = nullptr;
    setMenuBar(nullptr);
    old->hide();
    // Deletion waits for the event loop, so an event of the bar still being handled can finish.
    old->deleteLater();
}

// On failure no toolbar has been made yet, and Create gives up with -1.
bool CMainFrame::CreateToolBar() {
    auto bytes = plat::LoadResource(kResBitmap, res::kToolbarBitmap);
    if (!bytes) {
        qWarning("shogi: toolbar resource %s is missing",
                 plat::ResourcePath(kResBitmap, "2").c_str());
        return false;
    }
    QImage strip = QImage::fromData(*bytes);
    // The strip must be at least 11 x 36 = 396 pixels wide and 12 high; anything beyond that is
    // ignored.
    constexpr int kImages = 11, kImageW = 36, kImageH = 12;
    if (strip.isNull() || strip.width() < kImages * kImageW || strip.height() < kImageH) {
        qWarning("shogi: toolbar resource is not a %d x %d bitmap", kImages * kImageW, kImageH);
        return false;
    }
    strip = ButtonFaceClear(strip);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(kImageW, kImageH));
    // The same height as kToolbarHeight in app/main_frame.cpp, which the frame adds to the
    // picture's height. Change both together, or the client area no longer fits.
    toolBar_->setFixedHeight(25);
    toolBar_->setContentsMargins(0, 0, 0, 0);
    toolBar_->setStyleSheet(
        QStringLiteral("QToolBar { border: none; border-bottom: 1px solid palette(mid);"
                       " spacing: 0px; padding: 1px 2px 2px 2px; }"));
    // Counts commands, not slots: ID_BOARD_EDIT stands in slot 3 but takes image 2, cut from x =
    // 72.
    int image = 0;
    for (int id : ToolbarButtons) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* a = MakeAction(id, QString());
        a->setIcon(QIcon(QPixmap::fromImage(strip.copy(image * kImageW, 0, kImageW, kImageH))));
        ++image;
        toolBar_->addAction(a);
        if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(a))) {
            button->setFixedSize(44, 20);
            // Drawn as a button at all times, raised when enabled and flat grey when not.
            button->setAutoRaise(false);
        }
        toolActions_[id] = a;
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
    return true;
}

// The shortcuts belong to the frame and not to the menu, so they still work in the compact window,
// where the menu is destroyed.
void CMainFrame::CreateAccelerators() {
    const std::pair<const char*, int> keys[] = {{"Ctrl+N", ID_FILE_NEW},
                                                {"Ctrl+O", ID_FILE_OPEN},
                                                {"Ctrl+S", ID_FILE_SAVE},
                                                {"F1", ID_HELP_INDEX}};
    for (auto& [key, id] : keys) {
        auto* s = new QShortcut(QKeySequence(QString::fromLatin1(key)), this);
        s->setContext(Qt::WindowShortcut);
        // A plain copy for the lambda, which runs long after keys has gone.
        int command = id;
        connect(s, &QShortcut::activated, this, [this, command] { OnCommand(command); });
    }
    // The framework's idle update: when the loop is about to wait, the toolbar follows the
    // game's state.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { UpdateCommandStates(); });
}

void CMainFrame::UpdateCommandStates() {
    // A call that arrives while an update is in progress returns at once and leaves the work to
    // the outer one.
    if (updating_) return;
    updating_ = true;
    for (auto& [id, a] : toolActions_) {
        CCmdUI ui(id);
        UpdateCommand(ui);
        Apply(a, ui);
    }
    // Commands that stand directly in the menu bar.
    if (menuBar_)
        for (QAction* a : menuBar_->actions())
            if (!a->menu() && a->data().toInt() > 0) {
                CCmdUI ui(a->data().toInt());
                UpdateCommand(ui);
                Apply(a, ui);
            }
    updating_ = false;
}

void CMainFrame::UpdateMenu(QMenu* menu) {
    // Comes before the walk because it adds and removes actions; the list read below then holds
    // the new ones.
    if (menu == fileMenu_) UpdateRecentFileItems(menu);
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) {
            UpdateSubmenuEntry(a);
            continue;
        }
        int id = a->data().toInt();
        if (id <= 0) continue;
        // The placeholder carries the first recent file's id, so with an empty list it is greyed
        // here without asking the handlers.
        if (id == ID_FILE_MRU_FILE1 && a == recentPlaceholder_ && TheApp() &&
            TheApp()->RecentFiles().empty()) {
            a->setEnabled(false);  // the placeholder of an empty list
            continue;
        }
        CCmdUI ui(id);
        UpdateCommand(ui);
        Apply(a, ui);
    }
}

// One enabled command is enough, so the search stops there. A submenu with no commands ends up
// greyed.
void CMainFrame::UpdateSubmenuEntry(QAction* entry) {
    bool anyEnabled = false;
    for (QAction* item : entry->menu()->actions()) {
        const int id = item->data().toInt();
        if (item->isSeparator() || item->menu() || id <= 0) continue;
        CCmdUI ui(id);
        if (UpdateCommand(ui)) {
            anyEnabled = true;
            break;
        }
    }
    entry->setEnabled(anyEnabled);
}

// Does for all pull-downs at once, without opening them, what UpdateMenu does for one.
void CMainFrame::UpdateSubmenuEntries() {
    if (!menuBar_) return;
    for (QAction* top : menuBar_->actions())
        if (QMenu* menu = top->menu())
            for (QAction* a : menu->actions())
                if (a->menu()) UpdateSubmenuEntry(a);
}

void CMainFrame::UpdateRecentFileItems(QMenu* fileMenu) {
    CSumrekaiApp* app = TheApp();
    if (!app || !recentPlaceholder_) return;
    // Drop the entries shown last time; keep the first slot's action in place.
    for (int id = ID_FILE_MRU_FILE1 + 1; id <= ID_FILE_MRU_FILE4; ++id) {
        if (auto it = menuActions_.find(id); it != menuActions_.end()) {
            fileMenu->removeAction(it->second);
            it->second->deleteLater();
            // Erased as well, so that Action cannot return an action about to be deleted.
            menuActions_.erase(it);
        }
    }
    const auto& files = app->RecentFiles();
    if (files.empty()) {
        recentPlaceholder_->setText(QStringLiteral("以前開いたファイル"));
        return;
    }
    recentPlaceholder_->setText(QStringLiteral("&1 ") + RecentDisplayName(files[0]));
    QList<QAction*> actions = fileMenu->actions();
    int at = static_cast<int>(actions.indexOf(recentPlaceholder_));
    // The new items all go before the action that followed the placeholder, which keeps them in
    // order: 2, 3, 4. With null, insertAction appends to the end.
    QAction* before = at + 1 < actions.size() ? actions[at + 1] : nullptr;
    for (size_t i = 1; i < files.size() && i < 4; ++i) {
        // Relies on the four recent-file ids being consecutive: files[1] gets ID_FILE_MRU_FILE1 +
        // 1 and the label number 2.
        int id = ID_FILE_MRU_FILE1 + static_cast<int>(i);
        QAction* a =
            MakeAction(id, QStringLiteral("&%1 ").arg(i + 1) + RecentDisplayName(files[i]));
        fileMenu->insertAction(before, a);
        menuActions_[id] = a;
    }
}
