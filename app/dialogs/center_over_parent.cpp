/*
 * Puts the middle of a dialog's frame over the middle of the window that holds its parent.
 */
#include "app/dialogs/center_over_parent.h"

#include <QWidget>

void CenterOverParent(QWidget* dialog) {
    if (!dialog) return;
    QWidget* parent = dialog->parentWidget();
    if (!parent) return;
    parent = parent->window();
    QRect d = dialog->frameGeometry();
    QRect p = parent->frameGeometry();
    // Integer division truncates toward zero, as the placement asks.
    int x = p.left() + p.width() / 2 - d.width() / 2;
    // A parent with top 100 and height 600 and a dialog 300 high give 100 + 300 - 150 = 250.
    int y = p.top() + p.height() / 2 - d.height() / 2;
    dialog->move(x < 0 ? 0 : x, y < 0 ? 0 : y);
    dialog->update();
}
