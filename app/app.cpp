/*
 * Carries the application object from construction through start-up, message loop and shutdown,
 * and moves options and the recent-file list between memory and the profile. The constructor
 * registers the object in g_app and fills the command map, whose handlers lead back into the
 * methods here. Run then takes InitInstance, the loop and ExitInstance in that order, and the main
 * frame's closing ends the loop. The open dialog and the recent-file entries both meet in
 * OpenDocumentFile, which settles the path before the document template sees it. Frame, document
 * and printer go in ExitInstance, while the options wait for the destructor.
 */
#include "app/app.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <algorithm>
#include <cassert>
#include <climits>
#include <filesystem>
#include <system_error>

#include "app/command_ids.h"
#include "app/dialogs/about_dlg.h"
#include "app/dialogs/title_dlg.h"
#include "app/doc_template.h"
#include "app/document.h"
#include "app/framework.h"
#include "app/game_state.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/text_sjis.h"

namespace {

CSumrekaiApp* g_app = nullptr;

constexpr const char* kOption = "OPTION";
constexpr const char* kFont = "FONT";
constexpr const char* kSettings = "Settings";
constexpr const char* kRecentFiles = "Recent File List";

// The byoyomi keys are Shift-JIS in the settings file.
const std::string& KeyByoyomiSente() {
    // Converted on the first call and kept, so the returned reference stays valid for later
    // callers.
    static const std::string k = plat::Sjis("秒読み先手");
    return k;
}
const std::string& KeyByoyomiGote() {
    static const std::string k = plat::Sjis("秒読み後手");
    return k;
}

std::string ProgramPath() {
    std::error_code ec;
    // With the error_code overload a failed read throws nothing; the result is an empty path,
    // which HelpPathFor passes on as empty.
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string HelpPathFor(const std::string& program) {
    if (program.empty()) return {};
    std::filesystem::path p(program);
    // Only the last extension is replaced: "game.bin" gives "game.html", "game" gives "game.html",
    // but "game-1.2" gives "game-1.html".
    p.replace_extension(".html");
    return p.string();
}

}  // namespace

CSumrekaiApp* TheApp() {
    return g_app;
}

// The main frame is watched: it may be deleted by the toolkit before the object learns of it.
struct CSumrekaiApp::FramePtr {
    // Turns null by itself when the frame is destroyed, so callers of MainFrame() must be ready
    // for null.
    QPointer<CMainFrame> frame;
};

CMainFrame* CSumrekaiApp::MainFrame() const {
    return mainFrame_->frame;
}
void CSumrekaiApp::SetMainFrame(CMainFrame* frame) {
    mainFrame_->frame = frame;
}

CSumrekaiApp::CSumrekaiApp() : mainFrame_(std::make_unique<FramePtr>()) {
    assert(!g_app && "one application object");
    g_app = this;
    HelpFilePath = HelpPathFor(ProgramPath());
    CommBlock = CreateCommBlock();
    BuildMessageMap();
}

CSumrekaiApp::~CSumrekaiApp() {
    WriteOptions();
    DestroyCommBlock(CommBlock);
    CommBlock = nullptr;
    if (g_app == this) g_app = nullptr;
}

// The handlers capture this, which stays valid because the object cannot be copied and owns the
// map.
void CSumrekaiApp::BuildMessageMap() {
    messageMap_.On(ID_APP_ABOUT, [this] { OnAppAbout(); });
    messageMap_.On(ID_HELP_INDEX, [this] { OnHelpIndex(); });
    messageMap_.On(ID_FILE_NEW, [this] { OnFileNew(); });
    messageMap_.On(ID_APP_EXIT, [this] { OnAppExit(); });
    messageMap_.On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    messageMap_.OnRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4,
                        [this](int id) { OnOpenRecentFile(id); });
    messageMap_.On(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

int CSumrekaiApp::Run() {
    // Otherwise closing a dialog while no other window is open, as during start-up, could ask the
    // toolkit to quit. The end of the loop is left to OnMainFrameClosed.
    QApplication::setQuitOnLastWindowClosed(false);
    InitInstance();
    int code = 0;
    // A frame that was closed before the loop could run (no book) has nothing more to show.
    if (CMainFrame* frame = MainFrame(); frame && !frame->IsClosed()) {
        frame->show();
        inLoop_ = true;
        code = QApplication::exec();
        inLoop_ = false;
    }
    // Runs whether or not the loop did, so a start that shows no frame is cleaned up the same way.
    ExitInstance();
    return code;
}

bool CSumrekaiApp::InitInstance() {
    ShowTitlePictures();
    // Four entries, to match the command range ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE4.
    LoadStdProfileSettings(4);
    // Must come before OnFileNew, which does nothing while there is no template.
    AddDocTemplate(std::make_unique<CSingleDocTemplate>());
    ReadOptions();
    OnFileNew();
    return true;
}

int CSumrekaiApp::ExitInstance() {
    // Deleting null is harmless, so this also holds when the toolkit has already destroyed the
    // frame.
    delete MainFrame();
    SetMainFrame(nullptr);
    if (template_) template_->ReleaseDocument();
    printer_.reset();  // while the toolkit that made it still exists
    SaveStdProfileSettings();
    return 0;
}

void CSumrekaiApp::ReadOptions() {
    HandSpeed = plat::GetProfileInt(kOption, "HandSpeed", 8);
    Sound = NormalizeFlag(plat::GetProfileInt(kOption, "Sound", 1));
    EvalLevelSente = plat::GetProfileInt(kOption, "HyoukaLevelsen", 2);
    EvalLevelGote = plat::GetProfileInt(kOption, "HyoukaLevelgot", 2);
    SenteByoyomi =
        static_cast<uint16_t>(NormalizeFlag(plat::GetProfileInt(kOption, KeyByoyomiSente(), 0)));
    GoteByoyomi =
        static_cast<uint16_t>(NormalizeFlag(plat::GetProfileInt(kOption, KeyByoyomiGote(), 0)));
    // The font values are read only; WriteOptions leaves the "FONT" section alone.
    FontFace = NormalizeFontFace(plat::GetProfileString(kFont, "Font", ""));
    FontPoint = NormalizeFontPoint(plat::GetProfileInt(kFont, "Point", 0));
}

void CSumrekaiApp::WriteOptions() {
    plat::WriteProfileInt(kOption, "HandSpeed", HandSpeed);
    plat::WriteProfileInt(kOption, "Sound", Sound);
    plat::WriteProfileInt(kOption, "HyoukaLevelsen", EvalLevelSente);
    plat::WriteProfileInt(kOption, "HyoukaLevelgot", EvalLevelGote);
    // The signed cast keeps the sign of the 16-bit value: 0xFFFF goes out as -1, not 65535.
    plat::WriteProfileInt(kOption, KeyByoyomiSente(), static_cast<int16_t>(SenteByoyomi));
    plat::WriteProfileInt(kOption, KeyByoyomiGote(), static_cast<int16_t>(GoteByoyomi));
}

void CSumrekaiApp::LoadStdProfileSettings(int count) {
    recentCount_ = count;
    recentFiles_.clear();
    for (int i = 1; i <= count; ++i) {
        std::string path = plat::GetProfileString(kRecentFiles, "File" + std::to_string(i), "");
        // Gaps close up: with only File1 and File3 filled, they become entries 0 and 1.
        if (!path.empty()) recentFiles_.push_back(path);
    }
    PreviewPages = plat::GetProfileInt(kSettings, "PreviewPages", 0);
}

void CSumrekaiApp::SaveStdProfileSettings() {
    if (recentCount_ > 0) {
        plat::IniFile ini;
        std::string path = plat::ProfilePath();
        if (ini.Load(path)) {
            // All the old keys go first, so a list that has become shorter leaves no stale entries
            // behind.
            for (int i = 1; i <= recentCount_; ++i)
                ini.RemoveKey(kRecentFiles, "File" + std::to_string(i));
            for (size_t i = 0; i < recentFiles_.size(); ++i)
                ini.Set(kRecentFiles, "File" + std::to_string(i + 1), recentFiles_[i]);
            // With no entries and no such section there is nothing to change, and the file is not
            // rewritten.
            if (!recentFiles_.empty() || ini.HasSection(kRecentFiles)) ini.Save(path);
        }
    }
    if (PreviewPages != 0) plat::WriteProfileInt(kSettings, "PreviewPages", PreviewPages);
}

void CSumrekaiApp::AddToRecentFileList(const std::string& path) {
    if (recentCount_ <= 0 || path.empty()) return;
    // Removing an equal path first makes a repeat move to the front. With room for four, A B C D
    // becomes C A B D when C is added, and E A B C when E is added. Paths are compared as exact
    // strings.
    recentFiles_.erase(std::remove(recentFiles_.begin(), recentFiles_.end(), path),
                       recentFiles_.end());
    recentFiles_.insert(recentFiles_.begin(), path);
    if (recentFiles_.size() > static_cast<size_t>(recentCount_))
        recentFiles_.resize(static_cast<size_t>(recentCount_));
}

void CSumrekaiApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> tmpl) {
    template_ = std::move(tmpl);
}

void CSumrekaiApp::OnFileNew() {
    if (template_) template_->OpenDocumentFile(nullptr);
}

void CSumrekaiApp::OnMainFrameClosed() {
    // Only a running loop is told to end: telling none would make every later modal loop end
    // at once.
    if (inLoop_) QCoreApplication::quit();
}

void CSumrekaiApp::OnAppExit() {
    // Only asks the frame to close, so its close handling runs as it does for the window's own
    // button; the loop ends through OnMainFrameClosed.
    if (CMainFrame* frame = MainFrame()) frame->close();
}

void CSumrekaiApp::OnFileOpen() {
    if (!template_) return;
    QString chosen = QFileDialog::getOpenFileName(MainFrame(), QStringLiteral("Open"), QString(),
                                                  QString::fromStdString(template_->FilterName()));
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty()) return;
    OpenDocumentFile(QFile::encodeName(chosen).toStdString());
}

QPrinter* CSumrekaiApp::Printer() {
    // Made on demand because a QPrinter needs the running toolkit, which does not exist yet when
    // this object is constructed.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
}

void CSumrekaiApp::OnFilePrintSetup() {
    plat::ChoosePrinter(*Printer(), MainFrame(), plat::PrintDialogOptions{});
}

void CSumrekaiApp::OnOpenRecentFile(int id) {
    // The third entry, 57618, gives index 2. An id below the range would wrap to a huge value, so
    // the one comparison below refuses it along with entries that have no file.
    const size_t index = static_cast<size_t>(id - ID_FILE_MRU_FILE1);
    if (index >= recentFiles_.size()) return;
    // A copy: a successful open moves the entry to the front of the list. A file that cannot be
    // opened keeps its place, as every refused open leaves the list as it was.
    const std::string path = recentFiles_[index];
    OpenDocumentFile(path);
}

CSumrekaiDoc* CSumrekaiApp::OpenDocumentFile(const std::string& path) {
    // The path is made absolute at whatever length it has; a path the system cannot name is
    // refused before any template or document is asked.
    std::error_code ec;
    std::filesystem::path abs;
    // A zero byte inside the path would cut it short in system calls, so such a path leaves abs
    // empty and is refused below.
    if (!path.empty() && path.find('\0') == std::string::npos)
        abs = std::filesystem::absolute(path, ec);
    // PATH_MAX counts the terminating zero, so a limit of 4096 admits at most 4095 bytes. The
    // length is taken before the path is normalised.
    if (path.empty() || ec || abs.empty() || abs.native().size() >= PATH_MAX) {
        AppMessageBox(kMsgInvalidFilename);
        return nullptr;
    }
    // Works on the text alone: "/a/b/../c" becomes "/a/c" without resolving symbolic links.
    std::string full = abs.lexically_normal().string();
    CSingleDocTemplate* best = nullptr;
    // Starting at 0 means that a template must report a level above 0 to be chosen.
    int bestLevel = 0;
    // One template; the search keeps the framework's rule (highest level, the first on ties,
    // stop at once when the document is already open).
    for (CSingleDocTemplate* t : {template_.get()}) {
        if (!t) continue;
        int level = t->MatchDocType(full);
        if (level > bestLevel) {
            bestLevel = level;
            best = t;
        }
        if (level == CSingleDocTemplate::yesAlreadyOpen) break;
    }
    if (!best) return nullptr;
    // Also at "already open": the record is read again from its file.
    return best->OpenDocumentFile(&full);
}

void CSumrekaiApp::OnAppAbout() {
    CAboutDlg dlg(MainFrame());
    dlg.DoModal();
}

void CSumrekaiApp::OnHelpIndex() {
    if (!ShowHelpContents(HelpFilePath, MainFrame())) AppMessageBox(kMsgFailedToLaunchHelp);
}

void CSumrekaiApp::ShowTitlePictures() {
    // No parent, as the main frame is not made until later in InitInstance.
    CTitleDlg dlg(nullptr);
    dlg.DoModal();
}
