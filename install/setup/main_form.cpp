/*
 * Runs the installer's window and the program around it. SetupMain builds the file system,
 * registry, places and progress form first, because the window keeps references to them and must
 * go before they do. Constructing the window waits out the start-up picture, then loads the script
 * and its needed size. Each accepted change of the folder text measures the drive again, and the
 * install button measures once more before it hands the block to the engine. Folder text is UTF-8
 * in the widgets and Shift-JIS towards the engine and disk measurement; a size of -1 means not
 * measured.
 */
#include "install/setup/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "install/common/install_error.h"
#include "install/common/install_form.h"
#include "install/common/install_paths.h"
#include "install/common/posix_fs.h"
#include "install/common/text_paths.h"
#include "install/setup/splash_form.h"
#include "install/setup/uninstall_log_writer.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/text_sjis.h"
#include "platform/timers.h"

namespace setup {
namespace {

// The product's fixed values.
constexpr char kScriptName[] = "SHOGI.INS";
// The size lookup and the install run must name the same block, or the space check would not match
// what is installed.
constexpr char kBlock[] = "SHOGI";
constexpr char kUninstaller[] = "SHOGI/VOSCLEAN";
// UTF-8 here, like the company key; both go through plat::Sjis before the engine gets them.
constexpr char kDisplayName[] = "Brisora(将棋)";
constexpr char kCompanyKey[] = "Olvenia Inc.\\将棋";

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string Utf8(std::string_view sjis) {
    return plat::SjisToUtf8(sjis);
}

// One shared slot, made on first use. SetFolderChooser assigns through the returned reference, and
// an empty function selects the Qt dialog.
FolderChooser& Chooser() {
    static FolderChooser chooser;
    return chooser;
}

std::optional<std::string> ChooseFolder(QWidget* owner, const std::string& title,
                                        const std::string& start) {
    if (Chooser()) return Chooser()(owner, title, start);
    QString dir = QFileDialog::getExistingDirectory(owner, Q(title), Q(start));
    if (dir.isEmpty()) return std::nullopt;
    return dir.toStdString();
}

// Pixel sizes, not points, keep the text in step with the form's fixed pixel coordinates.
QFont Font(const char* family, int pixels, bool bold = false, bool italic = false) {
    QFont f(QString::fromUtf8(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    l->move(x, y);
    return l;
}

// Labels draw with WindowText and edit boxes with Text, so setting both roles lets one helper
// serve either widget.
void SetColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(place);
    return b;
}

}  // namespace

void SetFolderChooser(FolderChooser chooser) {
    Chooser() = std::move(chooser);
}

// The result is Shift-JIS, so it has to pass through Utf8 before it goes into the edit box.
std::string DefaultInstallFolder(const std::string& winDir) {
    std::string holder = FolderPart(NormalPath(winDir));
    return AddBackslash(holder) + plat::Sjis("Program Files/将棋");
}

// Takes digits off the right end, then groups and pads them: 1234567 becomes "1,234,567", nine
// characters, and gets three leading spaces. The value must be finite, since the digit loop ends
// only when the quotient drops below 1.
std::string FormatBytes(long double bytes) {
    if (bytes == -1) bytes = 0;
    long double rounded = std::round(bytes);
    bool negative = rounded < 0;
    if (negative) rounded = -rounded;
    std::string digits;
    // The body runs once even for 0, which gives "0" and not an empty text.
    do {
        long double q = std::floor(rounded / 10);
        // The remainder is the last digit: 1234567 - 123456 * 10 = 7.
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rounded - q * 10)));
        rounded = q;
    } while (rounded >= 1);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three; with seven
        // digits that is before i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (negative) grouped.insert(grouped.begin(), '-');
    // Padding only widens: 1,000,000,000 already takes 13 characters and stays whole.
    if (grouped.size() < 12) grouped.insert(0, 12 - grouped.size(), ' ');
    return grouped + " Bytes";
}

// *sjis may be filled even when the answer is false, because the path checks run on the converted
// form. Look at the result first.
bool ValidInstallFolder(const std::string& utf8, std::string* sjis) {
    if (!plat::Utf8ToSjis(utf8, sjis)) return false;
    return IsAbsolutePath(*sjis) && LoggablePath(*sjis);
}

// The widgets are children of the window, so Qt deletes them with it. Signals are connected once
// the widgets exist, and FormCreate comes last because it writes to the edit box and the size
// labels.
TMainForm::TMainForm(const SetupEnv& env)
    : QWidget(nullptr),
      env_(env),
      host_{env.fs,
            env.registry,
            env.ui,
            env.progress,
            env.places.winDir,
            env.places.applicationsDir,
            env.places.autostartDir} {
    setObjectName(QStringLiteral("MainForm"));
    // Boxes belong to this window, never to the start-up picture, which goes while one is open.
    if (auto* boxes = dynamic_cast<BoxInstallUi*>(&env_.ui)) boxes->SetOwner(this);
    // A single border and no border icons, so no close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString::fromUtf8(kSetupTitle));
    setFixedSize(480, 223);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::blue);
    setPalette(p);
    setAutoFillBackground(true);
    setFont(Font(kProportionalGothic, 12));

    Label1 = MakeLabel(this, "Label1", "- Brisora「将棋」のインストール先を指定して下さい -", 0, 8);
    Label1->setFont(Font(kFixedGothic, 13, true));
    Label1->setAlignment(Qt::AlignHCenter);
    Label1->setFixedWidth(481);
    SetColor(Label1, Qt::blue);
    Label2 = MakeLabel(this, "Label2", "インストール先：", 8, 48);
    Label2->setFont(Font(kProportionalGothic, 12, true, true));
    SetColor(Label2, Qt::black);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 64, 465, 20);
    SetColor(Edit1, Qt::black);
    Button1 = MakeButton(this, "Button1", "参照(&B)", QRect(398, 84, 75, 17));
    Label3 = MakeLabel(this, "Label3", "インストールに必要な容量　　　　：", 8, 104);
    Label3->setFont(Font(kFixedGothic, 11));
    Label4 = MakeLabel(this, "Label4", "選択されているドライブの空き容量：", 8, 120);
    Label4->setFont(Font(kFixedGothic, 11));
    SetColor(Label4, Qt::red);
    Label5 = MakeLabel(this, "Label5", "0 KBytes", 200, 104);
    Label6 = MakeLabel(this, "Label6", "0 KBytes", 200, 120);
    SetColor(Label6, Qt::red);
    Button2 = MakeButton(this, "Button2", "インストール(&I)", QRect(112, 176, 97, 33));
    Button2->setDefault(true);
    ExitBtn = MakeButton(this, "ExitBtn", "終了(&X)", QRect(256, 176, 97, 33));
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6}) l->adjustSize();
    Label1->setFixedWidth(481);

    // textChanged also fires when code calls setText; inChange_ is how Edit1Change tells such a
    // change from the user's.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ExitBtn, &QPushButton::clicked, this, [this] { ExitBtnClick(); });

    // Subtracting the window's own centre, (239, 111) for 480 by 223, turns the screen's centre
    // into a top-left corner.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

// FInstaller is declared before env_ and host_, so without this reset the engine would outlive
// them.
TMainForm::~TMainForm() {
    FormDestroy();
}

int TMainForm::Message(const char* text, UiButtons buttons) {
    return env_.ui.Message(text, kSetupTitle, buttons);
}

// Dropping the engine makes ScriptReady false and turns Button2Click into a no-op. The exit button
// stays enabled as the way out.
void TMainForm::ScriptFailed(const std::string& message) {
    FInstaller.reset();
    env_.ui.Message(message, kSetupTitle, UiButtons::Ok);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Button1, Button2})
        w->setEnabled(false);
}

void TMainForm::FormCreate() {
    // The start-up picture stays about 3 seconds; the wait sleeps until the timer's event.
    FSplashWait = true;
    // The callback only clears FSplashWait. Other events wake the loop too, so it tests the flag
    // each time, and the timer is stopped by hand afterwards.
    Timer1 = plat::SetTimer(3000, [this] { Timer1Timer(); });
    while (FSplashWait) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    plat::KillTimer(Timer1);
    Timer1 = 0;

    try {
        FInstaller =
            std::make_unique<TInstallClass>(host_, AddBackslash(env_.setupDir) + kScriptName);
    } catch (const InstallError& e) {
        ScriptFailed(e.what());
    }
    inChange_ = true;  // the sizes are measured below
    Edit1->setText(Q(Utf8(DefaultInstallFolder(env_.places.winDir))));
    inChange_ = false;
    if (FInstaller) {
        // FindCommand leaves the line it found in FCmd, so the size can be read from there
        // directly. ScriptFailed destroys the engine, so FCmd must not be touched on that path.
        if (FInstaller->FindCommand(kCmdNesSize, kBlock, 0) < 0) {
            ScriptFailed(std::string(kScriptName) + " has no NES_SIZE line after (" + kBlock +
                         ").");
        } else {
            int32_t needed = FInstaller->FCmd.FNumber;
            // A negative size counts as 0. If no script was loaded the field keeps its -1, which
            // FormatBytes also shows as 0.
            FNeededBytes = needed < 0 ? 0 : needed;
        }
    }
    // Needed because inChange_ kept Edit1Change from measuring; it runs without a script too, so
    // the free space still shows.
    MeasureEdit();
    ShowSizes();
}

void TMainForm::Timer1Timer() {
    FSplashWait = false;
}

void TMainForm::ExitBtnClick() {
    close();
}

// During an install the close is refused without asking; otherwise the user must confirm it.
bool TMainForm::FormCloseQuery() {
    if (installing_) return false;
    return Message("終了してもよろしいですか？", UiButtons::YesNo) == kUiYes;
}

// ExitBtnClick arrives here as well, through close(). Accepting the close of the last visible
// window ends app.exec() in SetupMain.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window on top that is never activated would stay: the picture goes with the first show.
    if (!shown_ && SplashForm) SplashForm->FormDeactivate();
    shown_ = true;
}

void TMainForm::MeasureEdit() {
    std::string sjis;
    // Reset first, so that text with no Shift-JIS form leaves both sizes at -1 and not at the
    // previous folder's values.
    FTotalBytes = FFreeBytes = -1;
    if (!plat::Utf8ToSjis(Edit1->text().toStdString(), &sjis)) return;
    GetDiskSpace(env_.fs, sjis, &FTotalBytes, &FFreeBytes);
}

// inChange_ stops setText from re-entering Edit1Change, so the measurement is made here
// explicitly.
void TMainForm::PutDefaultFolder() {
    inChange_ = true;
    Edit1->setText(Q(Utf8(DefaultInstallFolder(env_.places.winDir))));
    inChange_ = false;
    MeasureEdit();
}

void TMainForm::Edit1Change() {
    if (inChange_) return;
    // Text without a drive part, as while typing, is passed over silently and the old sizes stay
    // on show.
    if (DriveOf(Edit1->text().toStdString()).empty()) return;
    MeasureEdit();
    if (FTotalBytes == -1 || FFreeBytes == -1) {
        Message("インストール先の指定が不正です");
        PutDefaultFolder();
    }
    ShowSizes();
}

void TMainForm::ShowSizes() {
    Label6->setText(Q(FormatBytes(FFreeBytes)));
    Label5->setText(Q(FormatBytes(FNeededBytes)));
    Label5->adjustSize();
    Label6->adjustSize();
}

void TMainForm::Button1Click() {
    std::string start = Edit1->text().toStdString();
    std::optional<std::string> chosen = ChooseFolder(this, "フォルダを選択して下さい", start);
    if (!chosen) return;
    // setText runs Edit1Change before it returns, but emits nothing when the text is unchanged;
    // the measurement below refreshes the free space in that case too.
    Edit1->setText(Q(*chosen));
    // The edit box's text: the default folder when the change refused the chosen one.
    std::string sjis;
    long double total = -1;
    FFreeBytes = -1;
    if (plat::Utf8ToSjis(Edit1->text().toStdString(), &sjis))
        GetDiskSpace(env_.fs, sjis, &total, &FFreeBytes);
    ShowSizes();
}

void TMainForm::Button2Click() {
    if (!FInstaller || installing_) return;
    std::string text = Edit1->text().toStdString();
    std::string dest;
    // Measured again because the free space may have changed since the last edit.
    MeasureEdit();
    if (FTotalBytes == -1 || FFreeBytes == -1 || !ValidInstallFolder(text, &dest)) {
        Message("インストール先の指定が不正です");
        PutDefaultFolder();
        ShowSizes();
        return;
    }
    ShowSizes();
    // Equal sizes pass: the install is refused only when it needs more than is free.
    if (FNeededBytes > FFreeBytes) {
        Message("インストール先の容量が不足しています");
        return;
    }
    if (text.empty()) {
        Message("インストール先を指定して下さい");
        return;
    }

    // The window takes no input while the install runs, and cannot be closed.
    installing_ = true;
    // installing_ is already set here, so a close request or second click is turned away even
    // while the question is open.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Button1, Button2, ExitBtn})
        w->setEnabled(false);
    if (Message("インストールを行ないます、よろしいですか？", UiButtons::YesNo) == kUiYes) {
        FInstaller->FCompanyKey = plat::Sjis(kCompanyKey);
        FInstaller->FShowProgress = true;
        try {
            // A false result has two meanings, told apart by FAborted: set, the user declined or
            // cancelled; clear, the block did not start.
            bool done =
                FInstaller->Execute(AddBackslash(env_.setupDir), dest, kBlock, kUninstallLogName,
                                    kUninstaller, plat::Sjis(kDisplayName), false);
            if (done)
                Message("インストールが完了しました");
            else if (FInstaller->FAborted)
                Message("インストールを中断しました");
            else
                Message("インストール失敗");
        } catch (const InstallError& e) {
            env_.ui.Message(e.what(), kSetupTitle, UiButtons::Ok);
        }
    }
    // Reached after a finished, declined, cancelled or failed install alike, since InstallError is
    // caught above; otherwise the window would stay locked.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Button1, Button2, ExitBtn})
        w->setEnabled(true);
    installing_ = false;
    raise();
    activateWindow();
}

void TMainForm::FormDestroy() {
    FInstaller.reset();
}

// QApplication must exist before any widget. The message boxes are made outside the try block so
// the handler can still use them, and the exit code stays 1 when an InstallError ends start-up.
int SetupMain(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallUnitInitialization();
    std::string dirUtf8 = QCoreApplication::applicationDirPath().toStdString();
    SplashUnitInitialization(dirUtf8);
    BoxInstallUi ui;
    int rc = 1;
    try {
        std::string dir;
        if (!plat::Utf8ToSjis(dirUtf8, &dir))
            throw InstallError("The folder " + dirUtf8 + " cannot be named in Shift-JIS.");
        PosixFileSystem fs;
        InstallPlaces places = SystemInstallPlaces();
        plat::FileRegistryStore registry(plat::RegistryFilePath());
        TInstallForm progress;
        InstallForm = &progress;
        SetupEnv env{fs, registry, ui, progress, places, dir};
        // Declared last and so destroyed first, while the objects it refers to still exist. The
        // start-up wait happens inside this constructor, before show().
        TMainForm main(env);
        main.show();
        rc = app.exec();
        InstallForm = nullptr;
    } catch (const InstallError& e) {
        ui.Message(e.what(), kSetupTitle, UiButtons::Ok);
    }
    SplashUnitFinalization();
    InstallUnitFinalization();
    return rc;
}

}  // namespace setup
