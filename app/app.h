// The one application object of the game: start-up, the options it owns, the serial-port block,
// the recent-file list, opening record files, the about box and help, and the shutdown that
// writes the options back.
//
// Life of the program (main.cpp): the object is made before the toolkit starts (the serial-port
// block with it), Run() starts the program, and the object's destruction after the toolkit has
// gone writes "OPTION".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/comm_block.h"
#include "app/command_map.h"
#include "app/core/settings_values.h"

class CMainFrame;
class CSingleDocTemplate;
class QPrinter;
class CSumrekaiDoc;

class CSumrekaiApp {
public:
    CSumrekaiApp();
    ~CSumrekaiApp();
    CSumrekaiApp(const CSumrekaiApp&) = delete;
    CSumrekaiApp& operator=(const CSumrekaiApp&) = delete;

    // The whole run once the toolkit exists: InitInstance, the message loop while the main frame
    // lives, ExitInstance. Returns the exit code.
    int Run();

    // The start-up steps in order: title pictures, recent files, document template, options, new
    // document. True (also when the document could not be made: the run then ends at once).
    bool InitInstance();
    // After the loop: the recent-file list and "PreviewPages" are written, frame and document go.
    int ExitInstance();

    // Opens a record file as the document, or null (nothing shown when no template fits).
    CSumrekaiDoc* OpenDocumentFile(const std::string& path);

    // Command handlers.
    void OnAppAbout();
    void OnHelpIndex();
    void OnFileOpen();
    // The recent-file entries 57616 to 57619: that file opened.
    void OnOpenRecentFile(int id);
    // 57606: the printer prompt for the printer that the next print starts from.
    void OnFilePrintSetup();
    // The application's printer and its settings, made when first asked for.
    QPrinter* Printer();
    void OnFileNew();
    void OnAppExit();

    void ShowTitlePictures();

    // The framework's profile steps: recent files (`count` of them) and print-preview pages.
    void LoadStdProfileSettings(int count);
    void SaveStdProfileSettings();
    void AddToRecentFileList(const std::string& path);
    const std::vector<std::string>& RecentFiles() const { return recentFiles_; }

    // "OPTION" and "FONT" as start-up reads them; "OPTION" as the shutdown writes it.
    void ReadOptions();
    void WriteOptions();

    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> tmpl);
    CSingleDocTemplate* DocTemplate() const { return template_.get(); }
    CMainFrame* MainFrame() const;
    void SetMainFrame(CMainFrame* frame);
    // The main frame has closed: the message loop ends.
    void OnMainFrameClosed();

    const CommandMap& MessageMap() const { return messageMap_; }

    // The help document: the program's path with ".html" in place of an extension.
    std::string HelpFilePath;

    // Options (read at start, written at a normal exit).
    int HandSpeed = 0;     // one-pixel steps per animation frame
    int Sound = 0;         // voice on (1) or off (0)
    int FontPoint = 0;     // height of the list font in pixels; 0 keeps the system font
    std::string FontFace;  // Shift-JIS face name of the list font, at most 127 bytes
    int PreviewPages = 0;

    // Null when it could not be made; every user then treats the port as closed.
    CommPortBlock* CommBlock = nullptr;

private:
    void BuildMessageMap();

    std::unique_ptr<CSingleDocTemplate> template_;
    std::unique_ptr<QPrinter> printer_;
    struct FramePtr;
    std::unique_ptr<FramePtr> mainFrame_;
    std::vector<std::string> recentFiles_;
    int recentCount_ = 0;
    bool inLoop_ = false;
    CommandMap messageMap_;
};

// The application object, or null before it is made and after it is gone.
CSumrekaiApp* TheApp();
