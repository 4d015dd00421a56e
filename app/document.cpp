/*
 * Handles the document's new, open, save and ask-before-discard steps, with an in-memory archive
 * between the record and the file. Opening reads the file into memory and hands the bytes to
 * Serialize; saving lets Serialize fill an archive and then writes it in one piece. Both save
 * commands and SaveModified go through DoSave, which settles the file name first. CSumrekaiDoc
 * supplies the record format, the comment prompt and the redrawing.
 */
#include "app/document.h"

#include <unistd.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/app.h"
#include "app/command_ids.h"
#include "app/core/record_file.h"
#include "app/dialogs/comment_dlg.h"
#include "app/doc_template.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/view.h"
#include "platform/atomic_file.h"

void CDocument::Serialize(CArchive&) {}

bool CDocument::OnNewDocument() {
    DeleteContents();
    path_.clear();
    SetModifiedFlag(false);
    return true;
}

// The base class never holds up its caller; the record document overrides this with a question.
bool CDocument::SaveModified() {
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    std::string bytes;
    // Reading comes before anything is cleared, so an unreadable file leaves the contents and the
    // modified flag alone.
    if (!plat::ReadFileHead(path, MaxReadBytes(), &bytes)) {
        AppMessageBox(kMsgFailedToOpenDoc);
        return false;
    }
    const bool wasModified = IsModified();
    DeleteContents();
    SetModifiedFlag(true);  // changed while it loads, as the framework does
    CArchive ar(std::move(bytes));
    Serialize(ar);
    if (ar.Refused()) {
        // Puts back the flag as it was on entry. The template clears it before calling, so it
        // finds it clear after a refusal.
        SetModifiedFlag(wasModified);
        AppMessageBox(kMsgUnexpectedFileFormat);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
    CArchive ar;
    Serialize(ar);
    // A refused archive ends the test before the write, so the file on disk is not touched; the
    // modified flag also stays as it was.
    if (ar.Refused() || !plat::WriteFileAtomically(path, ar.Bytes())) {
        AppMessageBox(kMsgFailedToSaveDoc);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

// A path that is given is used without asking, an empty one brings up the file prompt. False means
// the prompt was cancelled or the save failed; path and title change only after success and with
// replace set.
bool CDocument::DoSave(const std::string& path, bool replace) {
    std::string target = path;
    if (target.empty()) {
        // The proposed name is the document's file, or for a record without one "*" with the
        // record extension.
        CSingleDocTemplate* tmpl = TheApp() ? TheApp()->DocTemplate() : nullptr;
        std::string ext = tmpl ? tmpl->FilterExt() : std::string();
        QString proposed = path_.empty() ? QStringLiteral("*") + QString::fromStdString(ext)
                                         : QFile::decodeName(path_.c_str());
        QString filter = tmpl ? QString::fromStdString(tmpl->FilterName()) : QString();
        QString chosen;
        // A name with wildcards is no file name but the proposal itself or a filter: the
        // prompt comes again.
        do {
            chosen =
                QFileDialog::getSaveFileName(frame_, QStringLiteral("Save As"), proposed, filter);
            if (chosen.isEmpty()) return false;
        } while (QFileInfo(chosen).fileName().contains(QRegularExpression(QStringLiteral("[*?]"))));
        // "game" becomes "game.kif", while "game.txt" keeps its own extension.
        if (QFileInfo(chosen).suffix().isEmpty()) chosen += QString::fromStdString(ext);
        target = QFile::encodeName(chosen).toStdString();
    }
    if (!OnSaveDocument(target)) return false;
    if (replace) SetPathName(target);
    return true;
}

void CDocument::OnFileSave() {
    // A file that is gone or cannot be written is saved under a name asked for.
    const bool writable = !path_.empty() && ::access(path_.c_str(), W_OK) == 0;
    DoSave(writable ? path_ : std::string(), true);
}

void CDocument::OnFileSaveAs() {
    // The empty path forces the prompt even when the document already has a file.
    DoSave(std::string(), true);
}

void CDocument::SetPathName(const std::string& path, bool addToRecentFiles) {
    path_ = path;
    // The title is the bare file name: "/tmp/game.kif" shows as "game.kif".
    SetTitle(QFileInfo(QFile::decodeName(path.c_str())).fileName().toStdString());
    if (addToRecentFiles && TheApp()) TheApp()->AddToRecentFileList(path);
}

void CDocument::SetTitle(std::string titleUtf8) {
    title_ = std::move(titleUtf8);
    if (frame_) frame_->OnUpdateFrameTitle();
}

CSumrekaiDoc::CSumrekaiDoc() {
    messageMap_.On(ID_FILE_SAVE, [this] { OnFileSave(); });
    messageMap_.On(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
}

size_t CSumrekaiDoc::MaxReadBytes() const {
    return kRecordFileReadLimit;
}

void CSumrekaiDoc::Serialize(CArchive& ar) {
    // Without a view or a record there is nothing to store or fill; refusing makes the caller
    // report a failure instead of writing an empty file.
    if (!View || !RecordPtr) {
        ar.Refuse();
        return;
    }
    if (ar.IsStoring()) {
        // The comment is asked for first; Esc keeps the old one and the save goes on.
        EditRecordComment(Frame());
        const std::string file = EncodeRecordFile(CollectRecordFile(SentePlayer, GotePlayer));
        ar.Write(file.data(), file.size());
        return;
    }
    std::string bytes(kRecordFileReadLimit, '\0');
    // The buffer starts at the full limit and shrinks to the number of bytes that Read delivered.
    bytes.resize(ar.Read(bytes.data(), bytes.size()));
    // The file is decoded into a local first, so a fault returns before the players or the record
    // are changed.
    RecordFileContents contents;
    if (DecodeRecordFile(bytes, &contents) != RecordFileFault::None) {
        ar.Refuse();
        return;
    }
    SentePlayer = contents.sentePlayer;
    GotePlayer = contents.gotePlayer;
    TakeOverRecordFile(contents, PieceBox, View->RecordScreenOfView());
    // Drawn after the takeover so that the view shows the loaded players and turn.
    View->DrawPlayerTypes();
    View->DrawTurnIndicator();
    if (GameMode == MODE_EDIT) View->DrawPieceBox();
}

bool CSumrekaiDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

bool CSumrekaiDoc::SaveModified() {
    if (!IsModified()) return true;
    // The full path, or for a record that has none the framework's "Untitled" in Japanese.
    std::string name = GetPathName().empty() ? std::string("無題") : GetPathName();
    int answer = AppMessageBox(name + " への変更を保存しますか?", plat::Buttons::YesNoCancel);
    // Cancel stops the caller's action, No lets it go on and gives up the changes, and Yes lets it
    // go on only if the save succeeds; cancelling the file prompt therefore stops it too.
    if (answer == plat::kCancel) return false;
    if (answer == plat::kNo) return true;
    std::string oldTitle = GetTitle();
    // The title reads "*" only during the save; the previous one is put back whatever the result.
    SetTitle("*");
    bool saved = DoSave(GetPathName(), true);
    SetTitle(oldTitle);
    return saved;
}
