// The view's side of the opening book: the book file's load and save, with their messages.
#include "app/framework.h"
#include "app/view.h"
#include "book/book_file.h"

namespace {

void ShowMessages(const BookFileResult& r) {
    for (const std::string& text : r.messages) AppMessageBox(text);
}

}  // namespace

int CSumrekaiView::LoadBookFile() {
    BookFileResult r = LoadBookFromCurrentFolder();
    ShowMessages(r);
    // Without a book the program cannot play: it ends through the normal stop as soon as the
    // message loop runs.
    if (r.closeProgram) PostCloseToFrame();
    return r.result;
}

int CSumrekaiView::SaveBookFile(uint32_t flag) {
    BookFileResult r = WriteBookFile(flag);
    ShowMessages(r);
    return r.result;
}
