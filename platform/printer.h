// Printing: the printer prompt and a page device over QPrinter and QPainter, with the
// operations the game's printing uses (documents and pages, text in one font with its extents,
// and a one-bit picture scaled onto the page).
//
// Coordinates are device pixels from the top left of the printable box. Tests answer the printer
// prompt with a chooser of their own (a PDF file, say) instead of the dialog.
#pragma once
#include <QFont>
#include <QPrinter>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class QPainter;
class QWidget;

namespace plat {

// What the printer prompt offers besides the printer.
struct PrintDialogOptions {
    bool selection = false;    // print the selection
    bool pageRange = false;    // page numbers
    bool printToFile = false;  // print to a file
};

// Asks for a printer and its settings, starting from `printer`'s and keeping the choice in it.
// False when cancelled.
bool ChoosePrinter(QPrinter& printer, QWidget* owner, const PrintDialogOptions& options);

// Answers ChoosePrinter in place of the dialog; an empty chooser brings the dialog back.
using PrinterChooser = std::function<bool(QPrinter&, const PrintDialogOptions&)>;
void SetPrinterChooser(PrinterChooser chooser);

class PageDevice {
public:
    // Draws on `printer`, which must outlive the device.
    explicit PageDevice(QPrinter& printer);
    ~PageDevice();  // gives an unfinished document up
    PageDevice(const PageDevice&) = delete;
    PageDevice& operator=(const PageDevice&) = delete;

    // False when the printer (or the file it writes) cannot be opened.
    bool StartDoc(const std::string& nameUtf8);
    // The document's first page is there from StartDoc on; later ones begin here.
    bool StartPage();
    bool EndPage();
    // False when the output could not be finished.
    bool EndDoc();
    void AbortDoc();

    // The printable box in device pixels.
    int Width() const;
    int Height() const;

    // The text font: a face, the height of its line (ascent and descent) in device pixels, a
    // weight (100 to 900).
    void SetFont(const std::string& familyUtf8, int pixelHeight, int weight);
    int TextWidth(std::string_view utf8) const;
    int TextHeight(std::string_view utf8) const;
    // A text whose line's top is at y.
    void TextOut(int x, int y, std::string_view utf8);

    // A picture of `width` x `height` pixels, one byte a pixel (not 0: ink), top row first,
    // drawn scaled without smoothing as large as fits into `boxWidth` x `boxHeight` with its
    // aspect kept, from the top left.
    void DrawMonoPicture(std::span<const uint8_t> pixels, int width, int height, int boxWidth,
                         int boxHeight);

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    bool started_ = false;
    bool firstPage_ = true;
};

}  // namespace plat
