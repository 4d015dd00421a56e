// The two title pictures before the main window exists: the maker's picture, then the game's
// title picture, 4.5 seconds each from one timer started when the dialog opens, or until the
// user clicks or releases a key.
#pragma once
#include <QDialog>
#include <cstdint>

#include "platform/blit.h"

// 0 the maker's picture, 1 the title picture, 2 or more: the dialog closes.
extern uint16_t TitlePictureIndex;

class CTitleDlg : public QDialog {
public:
    explicit CTitleDlg(QWidget* parent = nullptr);
    ~CTitleDlg() override;

    // Runs the dialog modally.
    int DoModal();
    // What the dialog does as it opens: index 0, its size and place, the timer. Tests call it
    // with Open() instead of DoModal().
    void OnInitDialog();
    void Open();

    void OnTimer(int id);
    // A left-button release or a key release.
    void OnLButtonUp();
    void OnOK();

    // The palette of the picture drawn last (256 entries), empty before the first.
    plat::Palette256 TitlePalette{};
    bool HasTitlePalette = false;

    static constexpr int kWidth = 376;
    static constexpr int kHeight = 300;
    static constexpr int kTimerPeriod = 4500;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void SizeAndCenter();
    void DrawMakerPicture(QPainter& painter);
    void DrawTitlePicture(QPainter& painter);
    void DrawPicture(QPainter& painter, const char* name);

    int timerId_ = 0;
};
