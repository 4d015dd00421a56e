/*
 * Creates the buttons, labels and combos of the book dialogs at fixed places, each owned by the
 * dialog passed as its parent.
 */
#include "app/dialogs/book_dialog_layout.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "app/dialogs/dialog_units.h"
#include "platform/text_sjis.h"

namespace bookdlg {

QString Text(std::string_view sjis) {
    return QString::fromStdString(plat::SjisToUtf8(sjis));
}

QPushButton* MakeButton(QWidget* dialog, const QString& text, const QRect& place, bool isDefault) {
    auto* button = new QPushButton(text, dialog);
    button->setObjectName(isDefault ? QStringLiteral("OkButton") : QStringLiteral("CancelButton"));
    button->setGeometry(place);
    button->setDefault(isDefault);
    // Qt makes buttons in a dialog auto-default, and a focused one then takes over the Enter key.
    // Switching this off leaves that role with the button marked as default.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* dialog, const QString& text, const QRect& place, bool centred) {
    auto* label = new QLabel(text, dialog);
    label->setGeometry(place);
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return label;
}

QComboBox* MakeCombo(QWidget* dialog, int id, const QRect& place) {
    auto* combo = new QComboBox(dialog);
    combo->setObjectName(QStringLiteral("Control%1").arg(id));
    combo->setEditable(false);
    combo->setMaxVisibleItems(11);
    // The height in `place` is ignored: a rectangle 100 units high still gives a closed box of 12
    // units, or more if the style asks for it.
    const int height = std::max(combo->sizeHint().height(), 12 * kDialogUnit);
    combo->setGeometry(place.x(), place.y(), place.width(), height);
    return combo;
}

}  // namespace bookdlg
