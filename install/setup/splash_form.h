// Setup's start-up picture: a borderless black window on top, centred, showing SETUP.BMP until
// another window of the program is activated or the main window first shows.
#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <string>

class TSplashForm : public QWidget {
public:
    TSplashForm();

    void FormPaint();
    // Releases the form: it deletes itself once the event is over.
    void FormDeactivate();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

extern QPointer<TSplashForm> SplashForm;
// The picture, or null when it could not be read.
extern QImage* SplashBitmap;

// Reads "SHOGI/SETUP.BMP" below the setup folder (native path) and shows the picture at once;
// without a readable picture no window is shown.
void SplashUnitInitialization(const std::string& setupDir);
void SplashUnitFinalization();
