// fuzz_make_seeds <corpus folder>: writes the seed inputs that the game's own writers make into
// the corpus folders: opening books (the empty book that the run script puts in place, and a
// book with move trees and formations of both kinds of slot), settings files as the game saves
// them, link sessions, record files, the uninstall log and the registry an install leaves, and
// the Shift-JIS texts that files hold. Book seeds are cut after their last byte that is not 0,
// which the book target pads back.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/record.h"
#include "app/core/record_file.h"
#include "app/core/setups.h"
#include "book/book.h"
#include "book/book_file.h"
#include "book/book_tree.h"
#include "book/formations.h"
#include "fuzz/install_host.h"
#include "fuzz/list_screen.h"
#include "link/core/wire_codec.h"
#include "platform/atomic_file.h"
#include "platform/profile.h"
#include "platform/text_sjis.h"
#include "rules/position.h"

namespace {

std::string g_out;
bool g_ok = true;

void Put(const std::string& target, const std::string& name, const std::string& bytes) {
    const std::string dir = g_out + "/" + target;
    mkdir(dir.c_str(), 0755);
    std::string error;
    if (!plat::WriteFileAtomically(dir + "/" + name, bytes, &error)) {
        std::fprintf(stderr, "fuzz_make_seeds: %s\n", error.c_str());
        g_ok = false;
    }
}

Move M(int from, int piece, int to, int captured = kEmpty) {
    return Move{uint8_t(from), uint8_t(piece), uint8_t(to), uint8_t(captured)};
}

// An own node after `previousOwn`, answering `answered`.
BookLink Own(Move m, BookLink previousOwn, BookLink answered) {
    BookNodeBuf = BookNode{kBookNil, m, previousOwn, answered};
    return NewBookNode();
}

// The opponent's move m after own node `own` (nil: into the root list *rootList) and the book's
// answer to it; returns the answer's node.
BookLink Line(BookLink own, BookLink* rootList, Move m, Move answer) {
    BookCursor = own;
    BookNodeBuf2 = BookNode{0, m, kBookNil, 0};
    const BookLink list = own != kBookNil ? BookNodeAt(own)->w0 : *rootList;
    AppendChildNode(list);
    const BookLink opponent = BookCursorLink;
    if (own == kBookNil && *rootList == kBookNil) *rootList = opponent;
    const BookLink a = Own(answer, own, opponent);
    BookNodeAt(opponent)->w2 = a;
    return a;
}

// The book side's formation after the moves `line` from the even start, with its move.
void Formation(int slot, int side, const std::vector<Move>& line, Move m) {
    uint8_t box[kPieceBoxKinds];
    BuildEvenGame(CurrentPos, box);
    for (const Move& played : line) ApplyMove(&played);
    BookEditSlot = slot;
    BookSide = side;
    StoreFormation(FindFreeFormation(), &m);
}

std::string BookSeed() {
    std::string image = BookFileImage(0);
    image.resize(image.find_last_not_of('\0') + 1);
    return image;
}

void BookSeeds() {
    AllocateBookArea();
    MakeEmptyBook();
    Put("book_file", "empty-book", BookSeed());

    // Slot 0, a sente book: 7六歩; after 3四歩 2六歩 (then 8四歩 2五歩, or 4四歩 6八銀), after
    // 8四歩 6八銀.
    const Move p76 = M(83, 7, 73), p34 = M(47, 23, 57), p26 = M(88, 7, 78), p84 = M(42, 23, 52);
    SetSlotName(0, 0, plat::Sjis("居飛車"));
    const BookLink r = Own(p76, kBookNil, kBookNil);
    BookPtr->slots[0].root = r;
    const BookLink a1 = Line(r, nullptr, p34, p26);
    Line(a1, nullptr, p84, M(78, 7, 68));
    Line(a1, nullptr, M(46, 23, 56), M(103, 4, 94));
    Line(r, nullptr, p84, M(103, 4, 94));
    Formation(0, 0, {}, p76);
    Formation(0, 0, {p76, p34}, p26);
    // After the bishops were exchanged on 2二, a bishop drop from the hand.
    Formation(0, 0, {p76, p34, M(92, 2 | kPromoteFlag, 38, 18), M(37, 20, 38, 10)},
              M(kSenteDropBase + kBishop, kBishop, 66));

    // Slot 5, a gote book: root list 7六歩 (answered 3四歩, then 2六歩 4二飛) and 2六歩 (3四歩).
    SetSlotName(5, 1, plat::Sjis("四間飛車"));
    BookLink roots = kBookNil;
    const BookLink g1 = Line(kBookNil, &roots, p76, p34);
    Line(g1, nullptr, p26, M(32, 17, 36));
    Line(kBookNil, &roots, p26, p34);
    BookPtr->slots[5].root = roots;
    Formation(5, 1, {p76}, p34);
    Formation(5, 1, {p76, p34, p26}, M(32, 17, 36));

    // Slot 9, a sente book with the longest name and no tree.
    SetSlotName(9, 0, plat::Sjis("長い名前の本"));
    Put("book_file", "trees-and-formations", BookSeed());
    FreeBookArea();
}

void SettingsSeeds(const std::string& scratch) {
    // The game's writes at exit, the window placement and the recent files, in the game's order.
    const std::string path = scratch + "/shogi.INI";
    plat::SetProfilePath(path);
    unlink(path.c_str());
    plat::WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,100,50,708,547");
    plat::WriteProfileString("Recent File List", "File1",
                             "/home/user/" + plat::Sjis("棋譜") + ".kif");
    plat::WriteProfileString("Recent File List", "File2", "/tmp/game.kif");
    plat::WriteProfileInt("OPTION", "HandSpeed", 8);
    plat::WriteProfileInt("OPTION", "Sound", 1);
    plat::WriteProfileInt("OPTION", "HyoukaLevelsen", 2);
    plat::WriteProfileInt("OPTION", "HyoukaLevelgot", 2);
    plat::WriteProfileInt("OPTION", plat::Sjis("秒読み先手"), 1);
    plat::WriteProfileInt("OPTION", plat::Sjis("秒読み後手"), 0);
    plat::WriteProfileString("FONT", "Font", plat::Sjis("ＭＳ ゴシック"));
    plat::WriteProfileInt("FONT", "Point", 12);
    plat::WriteProfileInt("COMM", "Port", 1);
    plat::WriteProfileInt("COMM", "Speed", 3);
    plat::WriteProfileString("COMM", "InitString", "ATB0E1F1Q0V1X4&D2");
    plat::WriteProfileString("COMM", "DialList1", "03-1234-5678");
    std::string text;
    plat::ReadWholeFile(path, &text);
    Put("settings_file", "saved", text);
    // The same file as an editor on the other platform leaves it: CR LF, blanks, quotes, a
    // comment and a key without a value.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    crlf += "; hand-edited\r\n[ option ]\r\n  sound = \"0\"\r\nPreviewPages\r\n";
    Put("settings_file", "saved-crlf", crlf);
    unlink(path.c_str());
}

// Record files as the document saves them: a game with captures, a promotion and drops, two of
// its moves taken back, with a comment; the same record in the older form, which has no comment;
// and a full record of 999 moves.
void RecordSeeds() {
    RecordHandleT block = AllocRecord();
    RecordPtr = block.get();
    fuzz::ListScreen screen;
    uint8_t box[kPieceBoxKinds];
    auto start = [&] {
        BuildEvenGame(CurrentPos, box);
        SideToMove = kSenteToMove;
        ClearRecord(screen);
    };
    auto play = [&](const Move& m) {
        ApplyMove(&m);
        AppendRecordMove(&m, screen);
    };
    start();
    const Move game[] = {M(83, 7, 73),
                         M(47, 23, 57),
                         M(92, 2 | kPromoteFlag, 38, 18),
                         M(37, 20, 38, 10),
                         M(kSenteDropBase + kBishop, kBishop, 65),
                         M(kGoteDropBase + kBishop, kBishop, 47),
                         M(65, 2, 47, 18),
                         M(38, 20, 47, 2)};
    for (const Move& m : game) play(m);
    UndoRecordMove(0, screen);
    UndoRecordMove(0, screen);
    const std::string comment = plat::Sjis("角換わりの出だし");
    std::memcpy(RecordComment, comment.data(), comment.size() + 1);
    const std::string newer = EncodeRecordFile(CollectRecordFile(PLAYER_HUMAN, PLAYER_CPU2));
    Put("record_file", "game-with-drops", newer);
    const size_t afterComment = offsetof(RecordFileHeader, side);
    Put("record_file", "older-form", std::string(kOldRecordMagic) + newer.substr(afterComment));

    // Both rooks to and fro until the record is full.
    start();
    const Move shuffle[] = {M(98, 1, 97), M(32, 17, 33), M(97, 1, 98), M(33, 17, 32)};
    for (int i = 0; i < kRecordMaxMoves; ++i) play(shuffle[i % 4]);
    Put("record_file", "full-record",
        EncodeRecordFile(CollectRecordFile(PLAYER_CPU1, PLAYER_CPU3)));
    RecordPtr = nullptr;
}

// Link sessions as the partner's program sends them: move lines, chat texts, the end of a game.
void LinkSeeds() {
    const Move line[] = {M(83, 7, 73),
                         M(47, 23, 57),
                         M(88, 7, 78),
                         M(42, 23, 52),
                         M(92, 2 | kPromoteFlag, 38, 18),
                         M(37, 20, 38, 10),
                         M(kSenteDropBase + kBishop, kBishop, 66)};
    std::string game;
    bool sente = true;
    for (const Move& m : line) {
        const MoveLine bytes = EncodeMoveLine(m, sente);
        game.append(bytes.begin(), bytes.end());
        if (&m == &line[2]) game += "&" + plat::Sjis("よろしくお願いします") + std::string(1, '\0');
        sente = !sente;
    }
    Put("link_stream", "game-then-suspend", game + "%CHUDAN\n");
    // The other end's line ends and a resignation, with noise between messages.
    std::string crlf;
    for (char c : game) crlf += c == '\n' ? std::string("\r") : std::string(1, c);
    Put("link_stream", "cr-lines-then-resign",
        "\r\n\x01" + crlf + "&" + plat::Sjis("負けました") + "\r%GIVEUP\n");
}

// The uninstall log and the registry that an install of the product leaves.
void InstallSeeds() {
    fuzz::ConfinedFileSystem fs;
    fuzz::MakeDisc(fs, plat::Sjis(fuzz::kProductScript));
    plat::MemoryRegistryStore registry;
    fuzz::YesUi ui;
    RecordingProgress progress;
    InstallHost host{fs, registry, ui, progress, "/win", "/apps", "/autostart"};
    TInstallClass e(host, fuzz::kScriptPath);
    if (!fuzz::InstallProduct(e) || !fs.Find(fuzz::kInstalledLog)) {
        std::fprintf(stderr, "fuzz_make_seeds: the install did not finish\n");
        g_ok = false;
        return;
    }
    Put("uninstall_log", "after-install", fs.Find(fuzz::kInstalledLog)->bytes);
    Put("registry_file", "after-install", registry.Tree().Text());
}

void SjisSeeds() {
    std::string banner(kBookBanner, kBookBannerBytes - 1);
    Put("sjis_text", "book-banner", banner);
    Put("sjis_text", "slot-name", kUnregisteredSlotName);
    Put("sjis_text", "notation", plat::Sjis("▲７六歩(７七)△同　角成"));
    Put("sjis_text", "comment", plat::Sjis("ｶﾀｶﾅと①②≒∵の入った棋譜のコメント"));
    Put("sjis_text", "typed-utf8", "定跡データをセーブしますか？ 〜 ～ − ¥");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <corpus folder>\n");
        return 2;
    }
    g_out = argv[1];
    BookSeeds();
    SettingsSeeds(g_out);
    LinkSeeds();
    RecordSeeds();
    InstallSeeds();
    SjisSeeds();
    return g_ok ? 0 : 1;
}
