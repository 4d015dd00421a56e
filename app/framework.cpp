/*
 * Shows the game's captioned message boxes and moves a document's bytes into or out of a string in
 * memory. An archive's constructor sets its direction, and a call for the other direction does
 * nothing.
 */
#include "app/framework.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "app/app.h"
#include "app/main_frame.h"

int AppMessageBox(std::string_view textUtf8, plat::Buttons buttons, plat::Icon icon) {
    QWidget* owner = nullptr;
    if (CSumrekaiApp* app = TheApp()) owner = app->MainFrame();
    if (owner && !owner->isVisible()) owner = nullptr;
    // Like the framework, a box without an icon of its own gets one by its buttons.
    if (icon == plat::Icon::None)
        icon = buttons == plat::Buttons::Ok || buttons == plat::Buttons::OkCancel
                   ? plat::Icon::Exclamation
                   : plat::Icon::Question;
    return plat::ShowMessageBox(owner, textUtf8, kAppTitle, buttons, icon);
}

void CArchive::Write(const void* data, size_t n) {
    if (!IsStoring() || n == 0) return;
    bytes_.append(static_cast<const char*>(data), n);
}

size_t CArchive::Read(void* data, size_t n) {
    if (!IsLoading()) return 0;
    // pos_ never passes the size, so the subtraction cannot wrap: with 10 bytes and pos_ at 8, a
    // request for 4 copies 2.
    size_t k = std::min(n, bytes_.size() - pos_);
    if (k) std::memcpy(data, bytes_.data() + pos_, k);
    pos_ += k;
    return k;
}
