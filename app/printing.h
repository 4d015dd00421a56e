// One print job as the view's printing steps see it: the printer (the application's, as the
// printer set-up left it), what its prompt offers, and whether it is a preview.
#pragma once
#include "platform/printer.h"

struct CPrintInfo {
    QPrinter* printer = nullptr;
    plat::PrintDialogOptions dialog;
    bool preview = false;  // shown in the preview: no prompt
};

// The printable width and height of the printer in device pixels, kept as a print begins.
extern int32_t PrintWidth;
extern int32_t PrintHeight;
