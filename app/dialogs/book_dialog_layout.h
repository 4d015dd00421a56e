// What the book dialogs share in building their windows: modal frames with a caption and a system
// menu, drop-down-list combos, and the Shift-JIS texts of the book shown on screen.
#pragma once
#include <QRect>
#include <QString>
#include <Qt>
#include <string_view>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace bookdlg {

inline constexpr Qt::WindowFlags kFrameFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A Shift-JIS text for the screen.
QString Text(std::string_view sjis);

// A push button; the default button is control 1 (OK), the other control 2 (Cancel).
QPushButton* MakeButton(QWidget* dialog, const QString& text, const QRect& place,
                        bool isDefault = false);
QLabel* MakeLabel(QWidget* dialog, const QString& text, const QRect& place, bool centred);
// A drop-down list named "Control<id>". The template's height includes the dropped list; the
// closed box is as high as its text needs.
QComboBox* MakeCombo(QWidget* dialog, int id, const QRect& place);

}  // namespace bookdlg
