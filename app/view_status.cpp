// The three status lines left of the board.
#include <QLabel>

#include "app/core/side_panels.h"
#include "app/view.h"

void ShowStatusText(std::string_view utf8Text) {
    const panels::StatusUpdate u = panels::StatusLinesFor(utf8Text);
    for (int i = 0; i < 3; ++i)
        if (u.lines[i] && StatusLabel[i])
            StatusLabel[i]->setText(
                QString::fromUtf8(u.lines[i]->data(), static_cast<qsizetype>(u.lines[i]->size())));
    // The texts show at once, also in the middle of long work.
    for (QLabel* label : StatusLabel)
        if (label) label->repaint();
}
