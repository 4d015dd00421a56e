// The single-document template (resource 2): one document, one main frame, one view, and the
// document string that names the window, the untitled record and the record file type.
#pragma once
#include <memory>
#include <string>

class CMainFrame;
class CSumrekaiDoc;

class CSingleDocTemplate {
public:
    // How well a path fits this template; higher is better.
    enum Confidence {
        noAttempt = 0,
        maybeAttemptForeign = 1,
        maybeAttemptNative = 2,
        yesAttemptForeign = 3,
        yesAttemptNative = 4,
        yesAlreadyOpen = 5,
    };

    CSingleDocTemplate();
    ~CSingleDocTemplate();

    static constexpr int kResourceId = 2;

    // The seven parts of the document string.
    const std::string& WindowTitle() const { return parts_[0]; }
    const std::string& DocName() const { return parts_[1]; }
    const std::string& FileNewName() const { return parts_[2]; }
    const std::string& FilterName() const { return parts_[3]; }
    const std::string& FilterExt() const { return parts_[4]; }
    const std::string& RegFileTypeId() const { return parts_[5]; }
    const std::string& RegFileTypeName() const { return parts_[6]; }

    Confidence MatchDocType(const std::string& absolutePath) const;

    // Null path: a new empty document (made with its frame and view the first time). A path:
    // that file as the document. Null result when the user kept the old record, the frame could
    // not be made ("Failed to create empty document." shown) or the file could not be read.
    CSumrekaiDoc* OpenDocumentFile(const std::string* path);

    CSumrekaiDoc* Document() const { return doc_.get(); }
    // The document goes once its frame is gone.
    void ReleaseDocument() { doc_.reset(); }

private:
    CSumrekaiDoc* CreateDocumentAndFrame();
    void SetDefaultTitle();
    void InitialUpdateFrame();

    std::string parts_[7];
    std::unique_ptr<CSumrekaiDoc> doc_;
};
