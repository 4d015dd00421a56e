// The view's creation and destruction: timer, palette, pictures, buffers, child windows, font.
#include <QDebug>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <cstring>
#include <new>
#include <optional>

#include "app/app.h"
#include "app/document.h"
#include "app/framework.h"
#include "app/link_hooks.h"
#include "app/palette.h"
#include "app/record_list.h"
#include "app/resource_ids.h"
#include "app/rules_host.h"
#include "app/view.h"
#include "app/voice.h"
#include "book/book.h"
#include "book/book_file.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/text_sjis.h"
#include "platform/timers.h"
#include "rules/mate_state.h"

QFont* ListFont = nullptr;
QCursor WaitCursor;
QCursor ArrowCursor;
QLabel* StatusLabel[3] = {nullptr, nullptr, nullptr};
QWidget* ViewWindow = nullptr;
int InputEnabled = 0;
int ViewClosing = 0;

namespace {

bool Allocate(std::vector<uint8_t>& block, size_t size) {
    try {
        block.assign(size, 0);
        return true;
    } catch (const std::bad_alloc&) {
        block.clear();
        return false;
    }
}

// A raw picture resource of at least `size` bytes; a missing or short one fails the creation.
std::optional<QByteArray> LoadPicture(int number, size_t size) {
    auto bytes = plat::LoadResource(kResBinData, number);
    if (!bytes || static_cast<size_t>(bytes->size()) < size) {
        qWarning("shogi: picture resource %s is %s",
                 plat::ResourcePath(kResBinData, std::to_string(number)).c_str(),
                 bytes ? "too short" : "missing");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

int DisplayBitsPerPixel(QWidget* widget) {
    QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen->depth() : 32;
}

CSumrekaiView::CSumrekaiView(CSumrekaiDoc* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    plat::MakeOpaque(this);
    setFixedSize(PictureWidth, PictureHeight);
    BuildMessageMap();
}

CSumrekaiView::~CSumrekaiView() {
    OnDestroy();
}

int CSumrekaiView::OnCreate() {
    // Nothing is held yet, so OnDestroy can free whatever creation reaches.
    SpriteBits.clear();
    BackgroundBits.clear();
    ScreenBits.clear();
    ViewClosing = 0;
    // The record's block, the book area, the mate solver's tables, the running clock and the
    // clock's base tick are reset here by their own parts.

    // The timer that drives the clocks and the link receiver for the view's whole life.
    timerId_ = plat::SetTimer(10, [this] { OnTimer(1); });
    if (!timerId_) {
        AppMessageBox("タイマーが使用できません。");
        return -1;
    }

    PlayVoice(61);  // the click of a piece put down

    WaitCursor = QCursor(Qt::WaitCursor);
    ArrowCursor = QCursor(Qt::ArrowCursor);

    ViewBitmapInfo = ViewBitmapInfoT{};
    ViewPalette = BuildViewPalette(DisplayBitsPerPixel(this));
    ViewBitmapInfo.colors = ViewPalette;

    // The piece sprites, byte for byte.
    if (!Allocate(SpriteBits, kSpriteBitsSize)) return -1;
    auto sprites = LoadPicture(res::kPieceSprites, kSpriteBitsSize);
    if (!sprites) return -1;
    std::memcpy(SpriteBits.data(), sprites->constData(), kSpriteBitsSize);

    // The background: the wood with every row doubled, the grid, the frames and their shadows.
    if (!Allocate(BackgroundBits, kBackgroundBitsSize)) return -1;
    auto wood = LoadPicture(res::kWoodTexture, kBackgroundSourceSize);
    if (!wood) return -1;
    BuildBackground(reinterpret_cast<const uint8_t*>(wood->constData()), BackgroundBits.data());

    // The screen picture starts as the background.
    if (!Allocate(ScreenBits, kScreenBitsSize)) return -1;
    ExpandBackground(BackgroundBits.data(), ScreenBits.data());
    DrawInfoPanel();

    // The 16 x 16 glyphs: hands, clock digits and colons.
    if (!Allocate(GlyphSheet, kGlyphSheetSize)) return -1;
    auto glyphs = LoadPicture(res::kGlyphSheet, kGlyphSourceSize);
    if (!glyphs) return -1;
    ConvertGlyphSheet(reinterpret_cast<const uint8_t*>(glyphs->constData()), GlyphSheet.data());

    if (!Allocate(SaveUnderBits, kSaveUnderBitsSize)) return -1;

    // The opening book, from the working folder.
    if (!AllocateBookArea()) return -1;
    LoadBookFile();

    // The record's block, then the mate solver's tables. Without its tables the solver refuses
    // to search rather than run on nothing.
    RecordHandle = AllocRecord();
    if (!RecordHandle) return -1;
    RecordPtr = RecordHandle.get();
    SolCapacity = 484;
    AllocMateTables();

    // The record list: a bordered list box with a vertical scroll bar, hidden until a game or a
    // replay shows it.
    RecordList = new CRecordListBox(this);
    RecordList->setObjectName(QStringLiteral("RecordList"));
    RecordList->setGeometry(6, 253, 112 - 6, 409 - 253);
    RecordList->setFrameShape(QFrame::Box);
    RecordList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RecordList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RecordList->hide();

    // The three status lines.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QStringLiteral(" "), this);
        label->setObjectName(QStringLiteral("StatusLabel%1").arg(i + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(6, 195 + 16 * i, 106, 16);
        label->show();
        StatusLabel[i] = label;
    }

    // The book's status texts go to the status lines.
    BookStatusHook = ShowStatusText;

    // The side panels and the board's coordinates, and the even-game position, which also
    // clears the record and resets the clocks.
    DrawPlayerTypes();
    DrawClocks();
    DrawTurnIndicator();
    DrawCoordinates();
    SetupEvenGame();

    SetDragLimits(16, 40, PictureWidth - 20, PictureHeight - 24);

    if (doc_) doc_->View = this;
    ViewWindow = this;
    InstallRulesHost();
    InputEnabled = 1;
    PanelIdle = 1;

    // The list font, when the settings name a height.
    CSumrekaiApp* app = TheApp();
    if (app && app->FontPoint != 0) {
        ListFont = new QFont(QString::fromStdString(plat::SjisToUtf8(app->FontFace)));
        ListFont->setPixelSize(app->FontPoint);
        ListFont->setWeight(QFont::Normal);
        ListFont->setItalic(false);
        ListFont->setUnderline(false);
        ListFont->setStrikeOut(false);
        ListFont->setFixedPitch(true);
        ListFont->setStyleHint(QFont::Serif);
        RecordList->setFont(*ListFont);
        for (QLabel* label : StatusLabel) label->setFont(*ListFont);
    }
    return 0;
}

void CSumrekaiView::OnDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    ViewClosing = 1;

    // A book that was read and changed since is offered for saving, where it was read from.
    if (BookPtr && BookNeedsSaveQuestion() &&
        AppMessageBox(kBookMsgSaveQuestion, plat::Buttons::YesNo) == plat::kYes)
        SaveBookFile(0);

    // Nothing may tick into freed pictures.
    plat::KillTimer(timerId_);
    timerId_ = 0;

    ViewPalette.fill(0);
    SpriteBits = {};
    BackgroundBits = {};
    ScreenBits = {};
    FreeBookArea();
    if (RecordPtr == RecordHandle.get()) RecordPtr = nullptr;
    RecordHandle.reset();
    FreeMateTables();
    GlyphSheet = {};
    SaveUnderBits = {};

    // The link partner is told and the port closed, when it is open.
    if (LinkViewDestroyHook) LinkViewDestroyHook();

    plat::StopSound();
    FreeVoiceBuffer();

    if (ListFont) {
        if (RecordList) RecordList->setFont(QFont());
        for (QLabel* label : StatusLabel)
            if (label) label->setFont(QFont());
        delete ListFont;
        ListFont = nullptr;
    }
    for (QLabel*& label : StatusLabel) label = nullptr;
    if (BookStatusHook == ShowStatusText) BookStatusHook = nullptr;
    if (ViewWindow == this) {
        ViewWindow = nullptr;
        RemoveRulesHost();
    }
    if (doc_ && doc_->View == this) doc_->View = nullptr;
}
