// The game's document: the record that the window shows, as the framework sees it (a path, a
// title, a changed mark), and the question before a changed record is dropped. What the record
// file holds is the document's Serialize.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/command_map.h"
#include "app/framework.h"

class CMainFrame;
class CSumrekaiView;

// The framework's document: path, title, changed mark, and reading and writing its file through
// Serialize. A document without content of its own reads and writes nothing.
class CDocument {
public:
    virtual ~CDocument() = default;

    virtual void Serialize(CArchive& ar);
    // The framework's new-document step: no path, not changed.
    virtual bool OnNewDocument();
    // Asks before a changed document is dropped; false keeps it (and the program) open.
    virtual bool SaveModified();
    virtual void DeleteContents() {}

    // Reads the file through Serialize; false, after the framework's message, when it cannot or
    // when Serialize refuses what it holds (the document then stays as it was, changed mark
    // included).
    virtual bool OnOpenDocument(const std::string& path);
    // How much of a file OnOpenDocument reads at most.
    virtual size_t MaxReadBytes() const { return SIZE_MAX; }
    // Writes the file through Serialize, replacing the old file only once the new one is whole.
    virtual bool OnSaveDocument(const std::string& path);
    // Saves under `path`, or under a name the user gives when it is empty; `replace` makes the
    // saved file the document's path. False when cancelled or failed.
    bool DoSave(const std::string& path, bool replace);

    // Command handlers: save under the document's path (a name is asked when it has none, or
    // its file is gone or cannot be written), and save under a new name.
    void OnFileSave();
    void OnFileSaveAs();
    const CommandMap& MessageMap() const { return messageMap_; }

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    const std::string& GetPathName() const { return path_; }
    // The document's file; its name becomes the title and it joins the recent-file list.
    void SetPathName(const std::string& path, bool addToRecentFiles = true);
    const std::string& GetTitle() const { return title_; }  // UTF-8
    void SetTitle(std::string titleUtf8);

    void SetFrame(CMainFrame* frame) { frame_ = frame; }
    CMainFrame* Frame() const { return frame_; }

protected:
    CommandMap messageMap_;

private:
    std::string path_;
    std::string title_;
    bool modified_ = false;
    CMainFrame* frame_ = nullptr;
};

class CSumrekaiDoc : public CDocument {
public:
    CSumrekaiDoc();

    // Storing: the comment dialog, then the record file of the record as it stands. Loading:
    // the file checked whole, then taken over with the player panel, the turn indicator and in
    // board editing the piece box redrawn; a file that is no sound record is refused.
    void Serialize(CArchive& ar) override;
    size_t MaxReadBytes() const override;
    bool OnNewDocument() override;
    bool SaveModified() override;

    // Set by the view when it is created; the document reaches the record list and the drawing
    // through it.
    CSumrekaiView* View = nullptr;
};
