/*
 * Shows two pictures in turn in a frameless window, with the global TitlePictureIndex as the
 * state. Timer ticks and click or key releases each add one to it; paintEvent picks the picture
 * from it, and on reaching 2 the dialog is accepted. Each paint loads its picture from the
 * resources again and records its palette.
 */
#include "app/dialogs/title_dlg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "app/resource_ids.h"
#include "platform/bitmap_image.h"
#include "platform/resources.h"
#include "platform/timers.h"

uint16_t TitlePictureIndex = 0;

namespace {

// A title picture is a bitmap file image of the dialog's size before anything is drawn from it.
bool ParseTitlePicture(const QByteArray& bytes, plat::Bitmap8* picture) {
    // The size check matters because DrawPicture blits the full dialog area whatever size the
    // picture itself gives.
    return plat::ParseBitmap8(reinterpret_cast<const uint8_t*>(bytes.constData()),
                              static_cast<size_t>(bytes.size()), picture) &&
           picture->width == CTitleDlg::kWidth && picture->height == CTitleDlg::kHeight;
}

}  // namespace

CTitleDlg::CTitleDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TitleDialog"));
    setModal(true);
}

CTitleDlg::~CTitleDlg() {
    // The timer's callback captures this, so it must not outlive the dialog.
    if (timerId_) plat::KillTimer(timerId_);
}

int CTitleDlg::DoModal() {
    OnInitDialog();
    return exec();
}

// Returns as soon as the window is up, while DoModal blocks until it closes.
void CTitleDlg::Open() {
    OnInitDialog();
    show();
    raise();
    activateWindow();
}

void CTitleDlg::OnInitDialog() {
    TitlePictureIndex = 0;
    SizeAndCenter();
    // One timer from the start, never restarted: its ticks come 4.5 and 9 seconds after opening.
    if (timerId_) plat::KillTimer(timerId_);
    // A click after 3 seconds moves to the title picture, and the tick at 4.5 seconds then closes
    // the dialog, 1.5 seconds later.
    timerId_ = plat::SetTimer(kTimerPeriod, [this] { OnTimer(3); });
    update();
}

void CTitleDlg::SizeAndCenter() {
    QScreen* s = QGuiApplication::primaryScreen();
    QRect screen = s ? s->geometry() : QRect(0, 0, 640, 480);
    setFixedSize(kWidth, kHeight);
    // On a 640 x 480 screen the window's corner is at (132, 90).
    move((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2);
}

void CTitleDlg::OnTimer(int id) {
    if (id == 3) {
        ++TitlePictureIndex;
        update();
    }
    if (TitlePictureIndex == 2) {
        // Going past 2 before closing means a later tick or release can't match 2 again and call
        // OnOK twice.
        TitlePictureIndex = 3;
        OnOK();
    }
}

void CTitleDlg::OnLButtonUp() {
    ++TitlePictureIndex;
    if (TitlePictureIndex == 1) repaint();  // the title picture at once
    if (TitlePictureIndex == 2) {
        TitlePictureIndex = 3;
        OnOK();
    }
}

void CTitleDlg::OnOK() {
    if (timerId_) plat::KillTimer(timerId_);
    // Zero tells the destructor that there is no timer left to stop.
    timerId_ = 0;
    accept();
}

void CTitleDlg::reject() {
    // The dialog's cancel button is hidden and disabled: Escape only counts as a key release.
}

void CTitleDlg::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonUp();
}

void CTitleDlg::keyPressEvent(QKeyEvent* e) {
    // Taken here so that QDialog's own handling of Esc and Enter doesn't run; the step comes with
    // the release.
    e->accept();
}

void CTitleDlg::keyReleaseEvent(QKeyEvent* e) {
    e->accept();
    // A held key can send repeated releases, which would otherwise run through both pictures at
    // once.
    if (!e->isAutoRepeat()) OnLButtonUp();
}

void CTitleDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (TitlePictureIndex == 0)
        DrawMakerPicture(painter);
    else if (TitlePictureIndex == 1)
        DrawTitlePicture(painter);
}

void CTitleDlg::DrawMakerPicture(QPainter& painter) {
    DrawPicture(painter, res::kMakerPicture);
}

void CTitleDlg::DrawTitlePicture(QPainter& painter) {
    DrawPicture(painter, res::kTitlePicture);
}

void CTitleDlg::DrawPicture(QPainter& painter, const char* name) {
    auto bytes = plat::LoadResource(kResTitle, name);
    plat::Bitmap8 picture;
    // A missing or broken picture leaves the dialog blank.
    if (!bytes || !ParseTitlePicture(*bytes, &picture)) return;
    // The colours go into the member first, since the blit below takes its palette from there.
    for (size_t i = 0; i < 256; ++i) TitlePalette[i] = picture.palette[i];
    HasTitlePalette = true;
    plat::IndexedPicture pic{picture.bits, kWidth, kHeight, static_cast<int>(picture.stride)};
    plat::BlitIndexed8(painter, QPoint(0, 0), pic, TitlePalette, QRect(0, 0, kWidth, kHeight));
}
