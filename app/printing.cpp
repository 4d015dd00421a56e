// The view's printing: the board diagram through the framework's print and preview (one page),
// the game record as text (32804), the printer set-up's printer that every print starts from,
// and the update rules of these commands.
#include <sys/stat.h>

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <cstring>
#include <optional>

#include "app/app.h"
#include "app/command_state.h"
#include "app/core/print_diagram.h"
#include "app/core/record_print.h"
#include "app/document.h"
#include "app/framework.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/printing.h"
#include "app/resource_ids.h"
#include "app/view.h"
#include "platform/printer.h"
#include "platform/resources.h"
#include "platform/text_sjis.h"
#include "rules/position.h"

int32_t PrintWidth = 0;
int32_t PrintHeight = 0;

namespace {

constexpr const char* kPrintFailed = "印刷できませんでした。";

// The record print's font: "ＭＳ ゴシック" of 48 device pixels, weight 800, in the gothic face this
// system has.
constexpr const char* kPrintFontFace = "IPAGothic";
constexpr int kPrintFontPixels = 48;
constexpr int kPrintFontWeight = 800;

// The record print on the page device: Shift-JIS texts shown in Unicode.
class RecordPrintOnPage : public RecordPrintDevice {
public:
    explicit RecordPrintOnPage(plat::PageDevice& dc) : dc_(dc) {}

    bool StartDoc(std::string_view name) override { return dc_.StartDoc(std::string(name)); }
    bool StartPage() override { return dc_.StartPage(); }
    bool EndPage() override { return dc_.EndPage(); }
    bool EndDoc() override { return dc_.EndDoc(); }
    void AbortDoc() override { dc_.AbortDoc(); }
    int ClipWidth() override { return dc_.Width(); }
    int ClipHeight() override { return dc_.Height(); }
    int TextWidth(std::string_view sjis) override { return dc_.TextWidth(plat::SjisToUtf8(sjis)); }
    int TextHeight(std::string_view sjis) override {
        return dc_.TextHeight(plat::SjisToUtf8(sjis));
    }
    void TextOut(int x, int y, std::string_view sjis) override {
        dc_.TextOut(x, y, plat::SjisToUtf8(sjis));
    }

private:
    plat::PageDevice& dc_;
};

// The last write time of the document's file, when it has one that can be found.
std::optional<std::time_t> FileTime(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st.st_mtime;
}

QPrinter* AppPrinter() {
    return TheApp() ? TheApp()->Printer() : nullptr;
}

}  // namespace

bool CSumrekaiView::OnPreparePrinting(CPrintInfo* info) {
    info->dialog.selection = false;
    info->dialog.pageRange = false;
    info->dialog.printToFile = false;
    return DoPreparePrinting(info);
}

bool CSumrekaiView::DoPreparePrinting(CPrintInfo* info) {
    if (info->preview) return true;
    QWidget* owner = Frame() ? static_cast<QWidget*>(Frame()) : this;
    return plat::ChoosePrinter(*info->printer, owner, info->dialog);
}

void CSumrekaiView::OnBeginPrinting(plat::PageDevice& dc, CPrintInfo*) {
    PrintWidth = dc.Width();
    PrintHeight = dc.Height();
}

void CSumrekaiView::OnPrint(plat::PageDevice& dc, CPrintInfo*) {
    std::optional<QByteArray> glyphs = plat::LoadResource(kResBinData, res::kPrintGlyphs);
    print::DiagramSource src;
    src.position = &CurrentPos;
    src.flipped = BoardFlipped != 0;
    if (glyphs && glyphs->size() >= print::kGlyphSheetBytes)
        src.glyphs = std::span(reinterpret_cast<const uint8_t*>(glyphs->constData()),
                               size_t(print::kGlyphSheetBytes));
    // Without the screen picture the page stays empty.
    if (ScreenBits.size() < size_t(print::kPageWidth) * print::kPageHeight) return;
    src.screen = {ScreenBits, ViewPalette};
    const print::PagePicture page = print::DrawDiagramPage(src);
    dc.DrawMonoPicture(page.Pixels(), print::kPageWidth, print::kPageHeight, PrintWidth,
                       PrintHeight);
}

void CSumrekaiView::OnEndPrinting(plat::PageDevice&, CPrintInfo*) {}

// One page, as the framework prints a view that sets no page count.
bool CSumrekaiView::PrintDiagramPages(plat::PageDevice& dc, CPrintInfo* info) {
    const std::string name = Document() ? Document()->GetTitle() : std::string();
    if (!dc.StartDoc(name)) return false;
    OnBeginPrinting(dc, info);
    bool printed = dc.StartPage();
    if (printed) OnPrint(dc, info);
    printed = printed && dc.EndPage() && dc.EndDoc();
    if (!printed) dc.AbortDoc();
    OnEndPrinting(dc, info);
    return printed;
}

void CSumrekaiView::OnFilePrint() {
    QPrinter* printer = AppPrinter();
    if (!printer) return;
    CPrintInfo info;
    info.printer = printer;
    if (!OnPreparePrinting(&info)) return;
    plat::PageDevice dc(*printer);
    if (!PrintDiagramPages(dc, &info)) AppMessageBox(kPrintFailed);
}

void CSumrekaiView::OnFilePrintPreview() {
    QPrinter* printer = AppPrinter();
    if (!printer) return;
    CPrintInfo info;
    info.printer = printer;
    info.preview = true;
    if (!OnPreparePrinting(&info)) return;
    QPrintPreviewDialog dlg(printer, Frame());
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this, &info](QPrinter* shown) {
        plat::PageDevice dc(*shown);
        PrintDiagramPages(dc, &info);
    });
    dlg.exec();
}

void CSumrekaiView::OnRecordPrint() {
    QPrinter* printer = AppPrinter();
    if (!printer || !RecordPtr) return;
    plat::PrintDialogOptions options;  // no selection, no page numbers, no print to a file
    QWidget* owner = Frame() ? static_cast<QWidget*>(Frame()) : this;
    if (!plat::ChoosePrinter(*printer, owner, options)) return;

    RecordPrintHeader header;
    if (CSumrekaiDoc* doc = Document()) {
        header.title = plat::Sjis(doc->GetTitle());
        header.date = RecordPrintDate(FileTime(doc->GetPathName()));
    }
    header.sentePlayer = SentePlayer;
    header.gotePlayer = GotePlayer;
    int moves = 0;
    while (moves < kRecordMaxMoves && RecordPtr[moves + 1].move.from != 0) ++moves;

    plat::PageDevice dc(*printer);
    dc.SetFont(kPrintFontFace, kPrintFontPixels, kPrintFontWeight);
    RecordPrintOnPage device(dc);
    if (!PrintRecordText(device, header, std::span(RecordPtr + 1, size_t(moves))))
        AppMessageBox(kPrintFailed);
}

void CSumrekaiView::OnUpdateFilePrint(CCmdUI& ui) {
    ui.Enable(FileCommandEnabled(CurrentCommandState()));
}
