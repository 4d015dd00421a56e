// The dialogs are laid out in dialog units, as their templates give places and sizes; in the
// dialogs' font one unit is 2 x 2 pixels.
#pragma once
#include <QRect>
#include <QSize>

inline constexpr int kDialogUnit = 2;

// A control's rectangle from its place and size in dialog units.
inline QRect DialogRect(int x, int y, int w, int h) {
    return QRect(x * kDialogUnit, y * kDialogUnit, w * kDialogUnit, h * kDialogUnit);
}

// A dialog's client size from its template's width and height in dialog units.
inline QSize DialogSize(int w, int h) {
    return QSize(w * kDialogUnit, h * kDialogUnit);
}
