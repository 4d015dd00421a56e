// The mouse on the game's view as the window system sends it, in picture coordinates: presses,
// moves with the button held, releases, and the places of squares and hand slots.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/core/board_canvas.h"
#include "app/game_state.h"

namespace mousetest {

inline void Send(QWidget* view, QEvent::Type type, QPoint p, Qt::MouseButton button,
                 Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), QPointF(view->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(view, &e);
}
inline void Press(QWidget* view, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    Send(view, QEvent::MouseButtonPress, p, b, b);
}
inline void MoveTo(QWidget* view, QPoint p) {
    Send(view, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
}
inline void Release(QWidget* view, QPoint p) {
    Send(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}
inline void Click(QWidget* view, QPoint p) {
    Press(view, p);
    Release(view, p);
}
// Press at `from`, a move halfway and onto `to`, release there.
inline void Drag(QWidget* view, QPoint from, QPoint to) {
    Press(view, from);
    MoveTo(view, (from + to) / 2);
    MoveTo(view, to);
    Release(view, to);
}
// Where a square or a hand slot is shown.
inline QPoint At(int code) {
    int x = 0, y = 0;
    EXPECT_TRUE(draw::SquareToPixel(code, BoardFlipped != 0, &x, &y)) << code;
    return {x, y};
}
// The centre of the replay panel's button b: column b % 2, row b / 2.
inline QPoint PanelButton(int b) {
    return QPoint(486 + 27 + 54 * (b % 2), 142 + 10 + 21 * (b / 2));
}

// Closes every open pop-up menu, innermost first.
inline void CloseMenus() {
    while (QWidget* w = QApplication::activePopupWidget()) w->close();
}

// Clicks the entries of open menus by their texts, as a person does: each click waits until its
// menu shows. `beforeLast` runs once the last entry's menu shows, before that click.
struct MenuPath {
    std::vector<QString> texts;
    std::function<void()> beforeLast;
};
inline void ClickPath(std::shared_ptr<MenuPath> path, size_t i, QMenu* known, int tries) {
    QTimer::singleShot(10, [=] {
        QMenu* m = known ? known : qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m || !m->isVisible()) {
            if (tries < 1000) {  // up to 10 s: a loaded sanitizer build opens menus slowly
                ClickPath(path, i, known, tries + 1);
            } else {
                ADD_FAILURE() << "no menu for " << path->texts[i].toStdString();
                CloseMenus();
            }
            return;
        }
        QAction* hit = nullptr;
        for (QAction* a : m->actions())
            if (a->text() == path->texts[i]) hit = a;
        if (!hit) {
            ADD_FAILURE() << "no entry " << path->texts[i].toStdString();
            CloseMenus();
            return;
        }
        const bool last = i + 1 == path->texts.size();
        if (last && path->beforeLast) path->beforeLast();
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(hit).center());
        if (!last)
            ClickPath(path, i + 1, hit->menu(), 0);
        else
            QTimer::singleShot(50, [] { CloseMenus(); });  // a greyed entry closes nothing
    });
}

// A right press at `at` opens the view's pop-up menu; the entries of `texts` are chosen in
// turn. The chosen command comes from the message loop, which runs before this returns.
inline void ChooseFromPopup(QWidget* view, QPoint at, std::vector<QString> texts,
                            std::function<void()> beforeLast = {}) {
    ClickPath(std::make_shared<MenuPath>(MenuPath{std::move(texts), std::move(beforeLast)}), 0,
              nullptr, 0);
    Press(view, at, Qt::RightButton);
    QApplication::processEvents();
}

}  // namespace mousetest
