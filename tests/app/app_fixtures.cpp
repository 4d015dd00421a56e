/*
 * Builds small picture and sound images byte by byte, hands them to the platform layer as resource
 * overrides, and starts and stops the application on top of them. The pixel and byte patterns are
 * computed, so a test can work out what a given spot must show. SetUp puts the profile, the
 * resources and the book folder in place before Start creates the application, and TearDown undoes
 * this after Stop. Dialogs are answered from polling timers, which must be running before the call
 * that opens the dialog.
 */
#include "tests/app/app_fixtures.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>

#include "app/core/record_file.h"
#include "app/core/setups.h"
#include "app/dialogs/title_dlg.h"
#include "app/game_state.h"
#include "app/picture.h"
#include "app/resource_ids.h"
#include "book/book.h"
#include "book/book_file.h"
#include "platform/atomic_file.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "tests/support/test_env.h"

namespace fixtures {
namespace {

// Low byte first, the order of bitmap and WAVE header fields, whatever the host's own order.
void Put32(QByteArray& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(QByteArray& b, int at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

// An uncompressed bitmap file image, bottom-up, with `bits` bits a pixel.
QByteArray Bitmap(int w, int h, int bits, const std::function<uint8_t(int x, int y)>& pixel,
                  const std::function<QRgb(int)>& colour) {
    int colours = 1 << bits;
    // Rows are padded to a multiple of four bytes: 396 pixels of 4 bits need 198 bytes and take
    // 200.
    int stride = ((w * bits + 31) / 32) * 4;
    int offset = 14 + 40 + 4 * colours;
    QByteArray b(offset + stride * h, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, static_cast<uint32_t>(offset));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(w));
    Put32(b, 22, static_cast<uint32_t>(h));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint16_t>(bits));
    Put32(b, 46, static_cast<uint32_t>(colours));
    for (int i = 0; i < colours; ++i) {
        QRgb c = colour(i);
        // Palette entries are stored blue, green, red; the fourth byte stays 0 from the initial
        // fill.
        b[54 + 4 * i] = static_cast<char>(qBlue(c));
        b[55 + 4 * i] = static_cast<char>(qGreen(c));
        b[56 + 4 * i] = static_cast<char>(qRed(c));
    }
    for (int y = 0; y < h; ++y) {
        // Row y = 0 is the top of the picture and goes last in the file, since the rows run
        // bottom-up.
        char* row = b.data() + offset + stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint8_t v = pixel(x, y);
            if (bits == 8) {
                row[x] = static_cast<char>(v);
            } else {
                // Two pixels share a byte, the even x in the high half. The other half is kept, so
                // the order of writing does not matter.
                char& byte = row[x / 2];
                byte = static_cast<char>((x & 1) ? ((byte & 0xF0) | (v & 15))
                                                 : ((byte & 0x0F) | (v << 4)));
            }
        }
    }
    return b;
}

}  // namespace

// Gives 1 to 14, so 0 and 15 do not occur: x = 13 in row 0 gives 14, x = 14 gives 1 again.
int WoodNibble(int x, int sourceRow) {
    return 1 + (x + sourceRow) % 14;
}

QByteArray Sprites() {
    QByteArray b(static_cast<int>(kSpriteBitsSize), '\0');
    // The period 251 is a prime, so bytes a power of two apart differ: offset 0 holds 0, offset
    // 256 holds 5.
    for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i % 251);
    return b;
}

QByteArray Background() {
    QByteArray b(static_cast<int>(kBackgroundSourceSize), '\0');
    for (int row = 0; row < kBackgroundSourceRows; ++row)
        for (int x = 0; x < PictureWidth; x += 2)
            b[row * kBackgroundSourceStride + x / 2] =
                static_cast<char>(WoodNibble(x, row) << 4 | WoodNibble(x + 1, row));
    return b;
}

QByteArray Glyphs() {
    QByteArray b(static_cast<int>(kGlyphSourceSize), '\0');
    // 7 is odd, so each run of 256 bytes holds every byte value once.
    for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 7) % 256);
    return b;
}

QByteArray Toolbar() {
    static const QRgb vga[16] = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    // 396 / 36 makes eleven images, filled with colour indices 1 to 11; index 0 is not used by a
    // pixel.
    return Bitmap(
        396, 12, 4, [](int x, int) { return static_cast<uint8_t>(x / 36 + 1); },
        [](int i) { return vga[i]; });
}

QByteArray TitlePicture(uint8_t index, uint8_t seed) {
    return Bitmap(
        376, 300, 8, [index](int, int) { return index; },
        [seed](int k) { return qRgb(k, 255 - k, seed); });
}

QByteArray Wave(size_t samples, uint8_t value) {
    // The fill also covers the 44 header bytes, so each of them has to be overwritten below.
    QByteArray b(44 + static_cast<int>(samples), static_cast<char>(value));
    std::memcpy(b.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 1100 samples give 1136 in a file of 1144
    // bytes.
    Put32(b, 4, static_cast<uint32_t>(36 + samples));
    std::memcpy(b.data() + 8, "WAVEfmt ", 8);
    Put32(b, 16, 16);
    Put16(b, 20, 1);
    Put16(b, 22, 1);
    Put32(b, 24, 11025);
    // Bytes a second equal the sample rate here, as a sample is one byte on one channel.
    Put32(b, 28, 11025);
    Put16(b, 32, 1);
    Put16(b, 34, 8);
    std::memcpy(b.data() + 36, "data", 4);
    Put32(b, 40, static_cast<uint32_t>(samples));
    return b;
}

void InstallResources() {
    plat::OverrideResource(kResBinData, std::to_string(res::kPieceSprites), Sprites());
    plat::OverrideResource(kResBinData, std::to_string(res::kWoodTexture), Background());
    plat::OverrideResource(kResBinData, std::to_string(res::kGlyphSheet), Glyphs());
    plat::OverrideResource(kResBitmap, std::to_string(res::kToolbarBitmap), Toolbar());
    // The two pictures differ in index and seed, so a pixel tells which one is shown: (10, 245, 1)
    // here, (20, 235, 2) for the next.
    plat::OverrideResource(kResTitle, res::kMakerPicture, TitlePicture(10, 1));
    plat::OverrideResource(kResTitle, res::kTitlePicture, TitlePicture(20, 2));
    // Clip 162 is voice code 61 plus kVoiceClipBase (101); 1100 samples last about a tenth of a
    // second.
    plat::OverrideResource(kResWave, "162", Wave(1100, 200));
}

void ClearResources() {
    plat::ClearResourceOverrides();
}

std::string UseFreshProfile() {
    std::string path = testenv::MakeTempDir("profile") + "/shogi.INI";
    // No file is written here, so a test that wants given settings calls WriteProfile before the
    // application starts.
    plat::SetProfilePath(path);
    return path;
}

void WriteProfile(const std::string& text) {
    // A failed ASSERT leaves this function only; the calling test is marked as failed but runs on.
    ASSERT_TRUE(plat::WriteFileAtomically(plat::ProfilePath(), text));
}

std::string ReadProfile() {
    std::string text;
    plat::ReadWholeFile(plat::ProfilePath(), &text);
    return text;
}

void CloseTitleWhenShown(std::function<void()> whileShown) {
    auto* poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll, whileShown] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = dynamic_cast<CTitleDlg*>(w);
            if (!dlg || !dlg->isVisible()) continue;
            poll->stop();
            // The timer is still emitting the signal that runs this lambda, so its deletion is
            // left to the event loop.
            poll->deleteLater();
            if (whileShown) whileShown();
            QTest::mouseClick(dlg, Qt::LeftButton);
            QTest::mouseClick(dlg, Qt::LeftButton);
            return;
        }
    });
    poll->start();
}

void AnswerModals(std::vector<std::function<void(QWidget*)>> acts) {
    auto* poll = new QTimer;
    poll->setInterval(1);
    auto pending =
        std::make_shared<std::deque<std::function<void(QWidget*)>>>(acts.begin(), acts.end());
    // A QPointer turns null when its dialog is destroyed, so a later dialog at the same address
    // still counts as new.
    auto last = std::make_shared<QPointer<QWidget>>();
    QObject::connect(poll, &QTimer::timeout, [poll, pending, last] {
        QWidget* w = QApplication::activeModalWidget();
        // A dialog that stays up after its act is skipped, so it does not use up the act meant for
        // the next one.
        if (!w || !w->isVisible() || w == last->data()) return;
        *last = w;
        // Taken out before pop_front destroys the entry. The list must hold at least one act, as
        // the front is read without a check.
        auto act = std::move(pending->front());
        pending->pop_front();
        if (pending->empty()) {
            poll->stop();
            poll->deleteLater();
        }
        act(w);
    });
    poll->start();
}

std::string MakeBookFolder() {
    std::string dir = testenv::MakeTempDir("data");
    // The book area is global: it is freed below only if it did not exist before this call.
    bool hadArea = BookPtr != nullptr;
    AllocateBookArea();
    MakeEmptyBook();
    std::string image = BookFileImage(0);
    if (!hadArea) FreeBookArea();
    EXPECT_TRUE(plat::WriteFileAtomically(dir + "/JSK1.DAT", image));
    return dir;
}

std::string EvenGameRecordFile() {
    RecordFileContents c;
    BuildEvenGame(c.position, nullptr);
    c.gotePlayer = PLAYER_CPU1;
    return EncodeRecordFile(c);
}

void AppTest::SetUp() {
    profile = UseFreshProfile();
    InstallResources();
    // The game reads its book from its working folder.
    oldFolder = std::filesystem::current_path().string();
    bookFolder = MakeBookFolder();
    std::filesystem::current_path(bookFolder);
}

void AppTest::TearDown() {
    // The application goes first, while its working folder and resources are still in place. A
    // test that has already called Stop loses nothing, as a second Stop returns at once.
    Stop();
    std::filesystem::current_path(oldFolder);
    ClearResources();
    testenv::GuiTest::TearDown();
}

CSumrekaiApp& AppTest::Start() {
    app = std::make_unique<CSumrekaiApp>();
    // InitInstance does not go on until the title is closed, so the poll has to be started before
    // it. Its result is not looked at: a start that fails still returns the application.
    CloseTitleWhenShown();
    app->InitInstance();
    return *app;
}

void AppTest::Stop() {
    if (!app) return;
    app->ExitInstance();
    app.reset();
}

}  // namespace fixtures
