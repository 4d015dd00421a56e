// Centres a dialog over its parent (for a top-level dialog, its owner) with its size unchanged;
// a negative left or top becomes 0. Used by the dialogs of the game, the book and link play.
#pragma once

class QWidget;

void CenterOverParent(QWidget* dialog);
