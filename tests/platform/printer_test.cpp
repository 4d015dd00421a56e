// The page device over a PDF printer: the print font measured as a printer font's height
// counts, by its whole line.
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include "tests/support/test_env.h"

namespace {

TEST(PageDevice, TheFontsLineIsAsHighAsAsked) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(testenv::MakeTempDir("printer") + "/f.pdf"));
    printer.setResolution(300);
    plat::PageDevice dc(printer);
    for (int height : {12, 48, 100}) {
        dc.SetFont("IPAGothic", height, 800);
        EXPECT_EQ(height, dc.TextHeight("ＣＰＵ")) << height;
        // Full-width characters nearly as wide as the line is high: the font is not shrunk
        // further than its line needs.
        EXPECT_GT(dc.TextWidth("ＣＰＵ"), 5 * height / 2) << height;
    }
}

}  // namespace
