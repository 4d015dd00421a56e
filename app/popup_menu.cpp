// The view's right-click menu: the main menu's commands once more (without the recent files and
// the comment), at the mouse, owned by the main frame so that the chosen command goes through
// the frame's routing like one from the menu bar.
#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <vector>

#include "app/command_ids.h"
#include "app/command_state.h"
#include "app/core/popup_states.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/view.h"

namespace {

// One item: a command, a separator (id 0) or a submenu; `state` names the root state that
// greys a submenu inside an entry.
struct PopupItem {
    int id;
    const char* text;
    std::vector<PopupItem> sub = {};
    bool PopupRootStates::*state = nullptr;
};

// One entry of the root: a submenu, or (without items) a command of its own. `state` names the
// root state that greys it; null for the entries that always stay enabled.
struct PopupRoot {
    const char* text;
    std::vector<PopupItem> items;
    int id = 0;
    bool PopupRootStates::*state = nullptr;
};

const std::vector<PopupRoot>& PopupMenu() {
    static const std::vector<PopupRoot> menu = {
        {"ﾌｧｲﾙ",
         {{ID_FILE_OPEN, "開く"},
          {ID_FILE_SAVE, "上書き保存"},
          {ID_FILE_SAVE_AS, "名前を付けて保存"},
          {0, nullptr},
          {ID_APP_EXIT, "終了"}}},
        {"対局",
         {{ID_GAME_TAKEBACK, "待った"},
          {ID_GAME_INTERRUPT, "中断"},
          {ID_GAME_RESIGN, "投了"},
          {ID_GAME_PLAYERS, "対局者..."},
          {ID_GAME_TEACH, "教育"}},
         0,
         &PopupRootStates::game},
        {"盤設定",
         {{ID_BOARD_EDIT, "盤編集"},
          {-1, "手番", {{ID_TURN_SENTE, "先手"}, {ID_TURN_GOTE, "後手"}}, &PopupRootStates::turn},
          {ID_BOARD_EVEN, "平手"},
          {ID_BOARD_FLIP, "盤反転"},
          {ID_BOARD_EXCHANGE, "駒交換"}},
         0,
         &PopupRootStates::board},
        {"詰将棋",
         {{ID_TSUME_SETUP, "詰初期"}, {ID_TSUME_SOLVE, "詰将棋"}},
         0,
         &PopupRootStates::tsume},
        {"棋譜再現", {}, ID_REPLAY, &PopupRootStates::replay},
        {"定跡",
         {{ID_BOOK_REGISTER, "登録..."},
          {ID_BOOK_EDIT, "編集..."},
          {ID_BOOK_DELETE, "消去..."},
          {ID_BOOK_SAVE, "保存"},
          {ID_BOOK_SELECT, "選択..."}},
         0,
         &PopupRootStates::book},
        {"その他",
         {{ID_OPTION_SOUND, "音声あり"},
          {-1, "秒読み", {{ID_BYOYOMI_SENTE, "先手"}, {ID_BYOYOMI_GOTE, "後手"}}}}},
        {"?", {{ID_HELP_INDEX, "目次"}, {0, nullptr}, {ID_APP_ABOUT, "バージョン情報"}}},
    };
    return menu;
}

QAction* AddCommand(QMenu* menu, int id, const char* text) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setData(id);
    return a;
}

// A submenu whose items the frame updates as it opens, as it does for its own menu.
QMenu* AddSubmenu(QMenu* parent, const char* text, const std::vector<PopupItem>& items,
                  CMainFrame* frame, const PopupRootStates& states) {
    QMenu* sub = parent->addMenu(QString::fromUtf8(text));
    QObject::connect(sub, &QMenu::aboutToShow, frame, [frame, sub] { frame->UpdateMenu(sub); });
    for (const PopupItem& item : items) {
        if (item.id == 0) {
            sub->addSeparator();
        } else if (!item.sub.empty()) {
            QMenu* inner = AddSubmenu(sub, item.text, item.sub, frame, states);
            if (item.state && !(states.*item.state)) inner->menuAction()->setEnabled(false);
        } else {
            AddCommand(sub, item.id, item.text);
        }
    }
    return sub;
}

}  // namespace

void CSumrekaiView::OnRButtonDown(int x, int y) {
    if (GameMode == MODE_EDIT && EditCyclePiece(x, y) == 1) return;
    const CommandState state = CurrentCommandState();
    if (!PopupMenuAllowed(state)) return;
    CMainFrame* frame = Frame();
    if (!frame) return;

    const PopupRootStates states = PopupRootStatesFor(state);
    QMenu root(frame);
    root.setObjectName(QStringLiteral("ViewPopupMenu"));
    for (const PopupRoot& entry : PopupMenu()) {
        QAction* a = nullptr;
        if (entry.items.empty()) {
            a = AddCommand(&root, entry.id, entry.text);
            // Its update handler has a say too, as for the menu bar's own command.
            CCmdUI ui(entry.id);
            if (!frame->UpdateCommand(ui)) a->setEnabled(false);
        } else {
            a = AddSubmenu(&root, entry.text, entry.items, frame, states)->menuAction();
        }
        if (entry.state && !(states.*entry.state)) a->setEnabled(false);
    }

    QAction* chosen = root.exec(mapToGlobal(QPoint(x, y)));
    const int id = chosen ? chosen->data().toInt() : 0;
    // The command comes after the menus are gone, from the message loop, as a chosen menu
    // command does.
    if (id > 0) {
        QPointer<CMainFrame> target(frame);
        QMetaObject::invokeMethod(
            frame,
            [target, id] {
                if (target) target->OnCommand(id);
            },
            Qt::QueuedConnection);
    }
}
