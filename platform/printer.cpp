/*
 * Prints a document through one painter that lives from StartDoc to EndDoc or AbortDoc. Later
 * pages are opened on the printer while that painter stays active, and the drawing methods do
 * nothing without it. The font is held apart from the painter, so it can be set and measured
 * before a document starts. Measurements are taken with the printer's metrics, which keeps layout
 * and output in the same pixels.
 */
#include "platform/printer.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <algorithm>

namespace plat {
namespace {

PrinterChooser& Chooser() {
    // Created on first use, so a chooser can be set whatever the order in which static objects are
    // built.
    static PrinterChooser chooser;
    return chooser;
}

QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

bool ChoosePrinter(QPrinter& printer, QWidget* owner, const PrintDialogOptions& options) {
    if (Chooser()) return Chooser()(printer, options);
    QPrintDialog dlg(&printer, owner);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, options.selection);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, options.pageRange);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, options.printToFile);
    return dlg.exec() == QDialog::Accepted;
}

void SetPrinterChooser(PrinterChooser chooser) {
    Chooser() = std::move(chooser);
}

PageDevice::PageDevice(QPrinter& printer) : printer_(printer) {}

PageDevice::~PageDevice() {
    if (started_) AbortDoc();
}

bool PageDevice::StartDoc(const std::string& nameUtf8) {
    printer_.setDocName(Q(nameUtf8));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        // Keeps the rule that painter_ is set only while a document is open; the drawing methods
        // test just that.
        painter_.reset();
        return false;
    }
    painter_->setFont(font_);
    started_ = true;
    firstPage_ = true;
    return true;
}

bool PageDevice::StartPage() {
    if (!started_) return false;
    // Beginning the painter has already opened page one, so calling newPage() here would leave a
    // blank sheet in front.
    if (firstPage_) {
        firstPage_ = false;
        return true;
    }
    return printer_.newPage();
}

bool PageDevice::EndPage() {
    return started_ && printer_.printerState() != QPrinter::Error;
}

bool PageDevice::EndDoc() {
    if (!started_) return false;
    // Cleared before the result is known: even a failed end closes the document, and the
    // destructor must not abort it afterwards.
    started_ = false;
    const bool ended = painter_->end();
    painter_.reset();
    return ended && printer_.printerState() != QPrinter::Error;
}

void PageDevice::AbortDoc() {
    if (!started_) return;
    started_ = false;
    // Aborted while the painter is still active, because ending the painter is what completes a
    // document. Qt warns when an inactive painter is ended, hence the test.
    printer_.abort();
    if (painter_->isActive()) painter_->end();
    painter_.reset();
}

int PageDevice::Width() const {
    return printer_.width();
}

int PageDevice::Height() const {
    return printer_.height();
}

void PageDevice::SetFont(const std::string& familyUtf8, int pixelHeight, int weight) {
    font_ = QFont(Q(familyUtf8));
    font_.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    // The height is the line's, ascent and descent together, as a printer font's height counts:
    // the largest size whose line is no higher. The record's layout is counted in these lines.
    const int lineHeight = std::max(1, pixelHeight);
    // For a height of 20, if size 20 gives a line of 24 pixels, the size drops until the line is
    // 20 or less. It stops at size 1 even if that line is still too high.
    for (int size = lineHeight; size >= 1; --size) {
        font_.setPixelSize(size);
        if (QFontMetrics(font_, &printer_).height() <= lineHeight) break;
    }
    // With no document open the font just waits in font_, and StartDoc applies it.
    if (painter_) painter_->setFont(font_);
}

int PageDevice::TextWidth(std::string_view utf8) const {
    return QFontMetrics(font_, &printer_).horizontalAdvance(Q(utf8));
}

int PageDevice::TextHeight(std::string_view) const {
    return QFontMetrics(font_, &printer_).height();
}

void PageDevice::TextOut(int x, int y, std::string_view utf8) {
    if (!painter_) return;
    // drawText places the baseline at the y it is given, so the ascent is added to bring the
    // line's top to `y`.
    painter_->drawText(x, y + QFontMetrics(font_, &printer_).ascent(), Q(utf8));
}

void PageDevice::DrawMonoPicture(std::span<const uint8_t> pixels, int width, int height,
                                 int boxWidth, int boxHeight) {
    if (!painter_ || width <= 0 || height <= 0 || pixels.size() < size_t(width) * height) return;
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, pixels[size_t(y) * width + x] ? 1 : 0);
    // The smaller ratio wins: a 100 x 50 picture in a 300 x 200 box has ratios 3 and 4, and is
    // drawn 300 x 150.
    const double scale = std::min(double(boxWidth) / width, double(boxHeight) / height);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->drawImage(QRectF(0, 0, width * scale, height * scale), image);
}

}  // namespace plat
