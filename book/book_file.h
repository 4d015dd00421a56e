// The opening-book file "JSK1.DAT": a 36-byte banner, a 4-byte flag and the 524288-byte image of
// the book area whose link words are stored big-endian as offsets from 0xE00000.
//
// The functions here need no window: they return the result and the texts the view shows in OK
// message boxes (UTF-8), and the view's members LoadBookFile/SaveBookFile only show them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"

inline constexpr size_t kBookBannerBytes = 36;
inline constexpr size_t kBookHeaderBytes = kBookBannerBytes + 4;
inline constexpr size_t kBookFileBytes = kBookHeaderBytes + kBookAreaSize;
inline constexpr uint32_t kBookFileLinkBase = 0xE00000;

// "Sumrek６８Ｋの定跡ファイルだよーん!" in Shift-JIS and the byte 0x1A; no NUL.
extern const char kBookBanner[kBookBannerBytes];

inline constexpr char kBookDefaultFileName[] = "JSK1.DAT";

// Messages (UTF-8, shown in OK boxes).
inline constexpr char kBookMsgCannotOpen[] = "JSK1.DATがオープンできません。";
inline constexpr char kBookMsgCannotRead[] = "JSK1.DATが読み込めません。";
inline constexpr char kBookMsgBadContents[] = "JSK1.DATの内容が異常です。";
inline constexpr char kBookMsgNeedsMemory[] = "この定跡ファイルは\n増設メモリが必要です。";
// A failure while writing: the framework's standard file-error message, in English as the
// framework shows its messages.
inline constexpr char kBookMsgCannotWrite[] = "An error occurred while writing JSK1.DAT.";
inline constexpr char kBookMsgSaveFailed[] = "保存に失敗しました。";
// The refused file could not be kept before a save would have written over it.
inline constexpr char kBookMsgCannotKeepRefused[] = "JSK1.BAKが作成できません。";
inline constexpr char kBookRefusedCopyName[] = "JSK1.BAK";
inline constexpr char kBookMsgSaveQuestion[] = "定跡データをセーブしますか？";

// Status texts for ShowStatusText (leading digit: the line).
inline constexpr char kBookStatusSaving[] = "0保存中です";
inline constexpr char kBookStatusClear[] = "0 ";

struct BookFileResult {
    int result = 0;                     // 1 done, 0 refused or failed
    std::vector<std::string> messages;  // UTF-8 texts for OK message boxes, in order
    bool closeProgram = false;          // the load found no book at all: the program ends
};

// The path of the file that the last read refused (it was there but is no book the program can
// take), or empty. The first save that would write over it keeps it beside it as "JSK1.BAK".
extern std::string BookRefusedFile;

// Where the book code shows a status text; the view points it at ShowStatusText. Null shows
// nothing (tests may record).
extern void (*BookStatusHook)(std::string_view utf8Text);

// Reads "JSK1.DAT" (or, when that name is missing, the first entry of the folder whose name
// matches it regardless of case) from `folder` into the book area. Nothing is taken over until
// the whole file has been checked: a file that cannot be read or fails a check leaves the empty
// book and BookDir empty. On success BookDir is `folder` with a trailing '/' and BookFileName
// the name found.
BookFileResult ReadBookFile(const std::string& folder) noexcept;
// The same from the current working folder, as the view does while it is created.
BookFileResult LoadBookFromCurrentFolder() noexcept;

// Writes the book to BookDir + BookFileName (the current folder when BookDir is empty), through
// a temporary file renamed over the old one; the old file stays when anything fails. A refused
// file (BookRefusedFile) under that name is first copied to "JSK1.BAK" beside it; when that
// fails, nothing is written. The flag is
// written at offset 36 (every caller passes 0). Shows kBookStatusSaving through BookStatusHook.
BookFileResult WriteBookFile(uint32_t flag) noexcept;

// The save of the book commands: WriteBookFile with the flag 0, then the status lines cleared on
// success, or kBookMsgSaveFailed added to the messages on failure.
BookFileResult SaveBook() noexcept;

// Whether the view, while it is destroyed, asks kBookMsgSaveQuestion (Yes saves with
// WriteBookFile(0)): the book was read from a folder and has been changed since.
bool BookNeedsSaveQuestion();

// The file image of the book area (banner, flag, image with file-form links): 524328 bytes.
std::string BookFileImage(uint32_t flag);

// Checks a whole file's bytes and, when they pass, puts them into the book area; otherwise the
// book area is the empty book. Returns the result with the message of the first failure.
BookFileResult TakeOverBookFile(std::string_view bytes);

// Turns one link word in place between the file form (big-endian offset from 0xE00000) and the
// memory form. Values that are neither nil nor a link of the other form pass unchanged.
void BookPtrFromFile(BookLink* word);
void BookPtrToFile(BookLink* word);
