/*
 * Owns the single document, creates it with its frame on first use and reuses both for later
 * requests. OpenDocumentFile first lets the current document save its changes, then starts an
 * empty record or reads a file, and finally refreshes the view and title. When that fails, a pair
 * made in the same call is destroyed, while an existing document stays.
 */
#include "app/doc_template.h"

#include <strings.h>
#include <QString>

#include "app/app.h"
#include "app/document.h"
#include "app/framework.h"
#include "app/main_frame.h"
#include "app/view.h"

namespace {

// Resource 2's document string, its parts separated by line feeds.
constexpr const char* kDocString =
    "Brisora 将棋\n(無題)\nSumrekai\nKifu File(*.kif)\n.kif\nSumrekaiFileType\nSumrekai File Type";

// Ignores case, so "GAME.KIF" ends with ".kif"; an empty tail matches nothing.
bool EndsWithNoCase(const std::string& s, const std::string& tail) {
    return !tail.empty() && s.size() >= tail.size() &&
           strcasecmp(s.c_str() + s.size() - tail.size(), tail.c_str()) == 0;
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate() {
    std::string s = kDocString;
    size_t start = 0;
    for (int i = 0; i < 7; ++i) {
        size_t nl = s.find('\n', start);
        // The seventh part has no line feed after it, so it takes the rest of the string and the
        // loop ends.
        parts_[i] = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CSingleDocTemplate::Confidence CSingleDocTemplate::MatchDocType(
    const std::string& absolutePath) const {
    // Paths are compared byte for byte, so another spelling of the open file's path is not
    // recognised as already open.
    if (doc_ && !doc_->GetPathName().empty() && doc_->GetPathName() == absolutePath)
        return yesAlreadyOpen;
    if (EndsWithNoCase(absolutePath, FilterExt())) return yesAttemptNative;
    return yesAttemptForeign;
}

void CSingleDocTemplate::SetDefaultTitle() {
    if (doc_) doc_->SetTitle(DocName());
}

void CSingleDocTemplate::InitialUpdateFrame() {
    CMainFrame* frame = doc_ ? doc_->Frame() : nullptr;
    if (!frame) return;
    if (frame->View()) frame->View()->OnInitialUpdate();
    frame->OnUpdateFrameTitle();
}

CSumrekaiDoc* CSingleDocTemplate::CreateDocumentAndFrame() {
    doc_ = std::make_unique<CSumrekaiDoc>();
    auto* frame = new CMainFrame(doc_.get());
    doc_->SetFrame(frame);
    if (frame->Create() != 0) {
        // The document drops its pointer before the frame is deleted, so it never refers to a dead
        // frame.
        doc_->SetFrame(nullptr);
        delete frame;
        doc_.reset();
        AppMessageBox(kMsgFailedToCreateDoc);
        return nullptr;
    }
    // Only the first frame is registered; one already set is left alone.
    if (TheApp() && !TheApp()->MainFrame()) TheApp()->SetMainFrame(frame);
    return doc_.get();
}

CSumrekaiDoc* CSingleDocTemplate::OpenDocumentFile(const std::string* path) {
    bool created = false;
    if (doc_) {
        // False means that the user cancelled or that saving failed; either way the current record
        // stays.
        if (!doc_->SaveModified()) return nullptr;
    } else {
        if (!CreateDocumentAndFrame()) return nullptr;
        created = true;
    }
    CSumrekaiDoc* doc = doc_.get();
    if (!path) {
        SetDefaultTitle();
        if (!doc->OnNewDocument()) {
            if (created) {
                // The frame goes first because it was built with a pointer to the document.
                delete doc->Frame();
                doc_.reset();
            }
            return nullptr;
        }
    } else {
        bool wasModified = doc->IsModified();
        // Cleared so that a failed open can be judged by the flag: still clear means the old
        // record stands and gets its former flag back, set means it has to be replaced by an empty
        // one.
        doc->SetModifiedFlag(false);
        if (!doc->OnOpenDocument(*path)) {
            if (created) {
                delete doc->Frame();
                doc_.reset();
            } else if (!doc->IsModified()) {
                doc->SetModifiedFlag(wasModified);  // the old record is untouched
            } else {
                SetDefaultTitle();  // the old record was damaged by the failed read
                doc->OnNewDocument();
            }
            return nullptr;
        }
        // Set only after a successful read, so a failed open doesn't rename the document.
        doc->SetPathName(*path);
    }
    InitialUpdateFrame();
    return doc;
}
