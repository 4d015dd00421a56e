#include "app/document.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "app/app.h"
#include "app/doc_template.h"
#include "app/main_frame.h"
#include "platform/atomic_file.h"

void CDocument::Serialize(CArchive&) {}

bool CDocument::OnNewDocument() {
    DeleteContents();
    path_.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::SaveModified() {
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    std::string bytes;
    if (!plat::ReadWholeFile(path, &bytes)) {
        AppMessageBox(kMsgFailedToOpenDoc);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true);  // changed while it loads, as the framework does
    CArchive ar(std::move(bytes));
    Serialize(ar);
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
    CArchive ar;
    Serialize(ar);
    if (!plat::WriteFileAtomically(path, ar.Bytes())) {
        AppMessageBox(kMsgFailedToSaveDoc);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::DoSave(const std::string& path, bool replace) {
    std::string target = path;
    if (target.empty()) {
        // The proposed name is the title with the record extension.
        CSingleDocTemplate* tmpl = TheApp() ? TheApp()->DocTemplate() : nullptr;
        std::string ext = tmpl ? tmpl->FilterExt() : std::string();
        QString proposed = QString::fromStdString(title_);
        if (QFileInfo(proposed).suffix().isEmpty()) proposed += QString::fromStdString(ext);
        QString filter = tmpl ? QString::fromStdString(tmpl->FilterName()) : QString();
        QString chosen =
            QFileDialog::getSaveFileName(frame_, QStringLiteral("Save As"), proposed, filter);
        if (chosen.isEmpty()) return false;
        if (QFileInfo(chosen).suffix().isEmpty()) chosen += QString::fromStdString(ext);
        target = QFile::encodeName(chosen).toStdString();
    }
    if (!OnSaveDocument(target)) return false;
    if (replace) SetPathName(target);
    return true;
}

void CDocument::SetPathName(const std::string& path, bool addToRecentFiles) {
    path_ = path;
    SetTitle(QFileInfo(QFile::decodeName(path.c_str())).fileName().toStdString());
    if (addToRecentFiles && TheApp()) TheApp()->AddToRecentFileList(path);
}

void CDocument::SetTitle(std::string titleUtf8) {
    title_ = std::move(titleUtf8);
    if (frame_) frame_->OnUpdateFrameTitle();
}

bool CSumrekaiDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

bool CSumrekaiDoc::SaveModified() {
    if (!IsModified()) return true;
    // The full path, or for a record that has none the framework's "Untitled" in Japanese.
    std::string name = GetPathName().empty() ? std::string("無題") : GetPathName();
    int answer = AppMessageBox(name + " への変更を保存しますか?", plat::Buttons::YesNoCancel);
    if (answer == plat::kCancel) return false;
    if (answer == plat::kNo) return true;
    std::string oldTitle = GetTitle();
    SetTitle("*");
    bool saved = DoSave(GetPathName(), true);
    SetTitle(oldTitle);
    return saved;
}
