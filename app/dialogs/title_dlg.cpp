#include "app/dialogs/title_dlg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cstring>

#include "app/resource_ids.h"
#include "platform/resources.h"
#include "platform/timers.h"

uint16_t TitlePictureIndex = 0;

namespace {

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr size_t kPixelsAt = 14 + 40 + 256 * 4;  // 1078
constexpr size_t kImageSize = kPixelsAt + size_t(CTitleDlg::kWidth) * CTitleDlg::kHeight;

// A title picture must be the bitmap file image it claims to be before anything is read from
// it: 376 x 300, 8 bits, uncompressed, bottom-up, with its rows where they belong.
bool IsTitlePicture(const QByteArray& bytes) {
    if (static_cast<size_t>(bytes.size()) < kImageSize) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    return p[0] == 'B' && p[1] == 'M' && Le32(p + 14) == 40 &&
           static_cast<int32_t>(Le32(p + 18)) == CTitleDlg::kWidth &&
           static_cast<int32_t>(Le32(p + 22)) == CTitleDlg::kHeight && Le16(p + 28) == 8 &&
           Le32(p + 30) == 0;
}

}  // namespace

CTitleDlg::CTitleDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TitleDialog"));
    setModal(true);
}

CTitleDlg::~CTitleDlg() {
    if (timerId_) plat::KillTimer(timerId_);
}

int CTitleDlg::DoModal() {
    OnInitDialog();
    return exec();
}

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
    timerId_ = plat::SetTimer(kTimerPeriod, [this] { OnTimer(3); });
    update();
}

void CTitleDlg::SizeAndCenter() {
    QScreen* s = QGuiApplication::primaryScreen();
    QRect screen = s ? s->geometry() : QRect(0, 0, 640, 480);
    setFixedSize(kWidth, kHeight);
    move((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2);
}

void CTitleDlg::OnTimer(int id) {
    if (id == 3) {
        ++TitlePictureIndex;
        update();
    }
    if (TitlePictureIndex == 2) {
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
    e->accept();
}

void CTitleDlg::keyReleaseEvent(QKeyEvent* e) {
    e->accept();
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
    if (!bytes || !IsTitlePicture(*bytes)) return;  // a missing picture leaves the dialog blank
    const auto* p = reinterpret_cast<const uint8_t*>(bytes->constData());
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = p + 54 + 4 * i;  // blue, green, red, reserved
        TitlePalette[static_cast<size_t>(i)] = qRgb(e[2], e[1], e[0]);
    }
    HasTitlePalette = true;
    plat::IndexedPicture pic{p + kPixelsAt, kWidth, kHeight, kWidth};
    plat::BlitIndexed8(painter, QPoint(0, 0), pic, TitlePalette, QRect(0, 0, kWidth, kHeight));
}
