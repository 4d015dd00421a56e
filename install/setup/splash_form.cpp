/*
 * Loads a start-up bitmap, shows it in a frameless window, and releases both on request. The
 * initialization function publishes the image through a global before it creates the form, because
 * painting reads that global. The form goes either by its own deferred deletion on deactivation or
 * through the finalization function, and the guarded pointer turns null in both cases.
 */
#include "install/setup/splash_form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

QPointer<TSplashForm> SplashForm;
QImage* SplashBitmap = nullptr;

TSplashForm::TSplashForm() : QWidget(nullptr) {
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("インストーラを起動中です....."));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    setFixedSize(376, 300);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::FormPaint() {
    if (!SplashBitmap) return;
    QPainter painter(this);
    painter.drawImage(0, 0, *SplashBitmap);
}

void TSplashForm::FormDeactivate() {
    hide();
    deleteLater();
}

void TSplashForm::paintEvent(QPaintEvent*) {
    FormPaint();
}

bool TSplashForm::event(QEvent* event) {
    // deleteLater() only queues the deletion, so the form is still alive for the base class call
    // below.
    if (event->type() == QEvent::WindowDeactivate) FormDeactivate();
    return QWidget::event(event);
}

void SplashUnitInitialization(const std::string& setupDir) {
    auto* picture = new QImage;
    QString path = QString::fromUtf8(setupDir.c_str()) + QStringLiteral("/SHOGI/SETUP.BMP");
    if (!picture->load(path, "BMP")) {
        delete picture;
        return;
    }
    SplashBitmap = picture;
    SplashForm = new TSplashForm;
    SplashForm->show();
    // Paints synchronously, so the picture appears before an event loop runs.
    SplashForm->repaint();
}

void SplashUnitFinalization() {
    // Deleting null does nothing if the form has already gone.
    delete SplashForm.data();
    delete SplashBitmap;
    SplashBitmap = nullptr;
}
