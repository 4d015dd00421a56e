// The opening book in memory: the book area with its ten slots and its node pool, and the
// globals that the book file, the formations and the move trees share.
//
// Who owns and changes what:
// - BookPtr: the book area, allocated and freed by the view (AllocateBookArea/FreeBookArea); its
//   contents are filled by the book file's load and changed by the formation and tree code.
// - BookDir, BookFileName: set by a successful load only; the save goes there.
// - BookDirty: set by node creation, subtree freeing and the start of the book register and edit
//   modes; never cleared.
// - BookEditSlot, BookSide: the current slot and side of the formation operations; set by the book
//   commands and by GetFormationMove.
// - SenteBookSlot, GoteBookSlot: the slot each computer side follows in this game (game start).
// - BookChoice: the user's fixed slot per side (the select command; ClearBookSlot resets it).
// - BookCursor, BookCursorLink, BookRootLink, BookNodeBuf, BookNodeBuf2: the working state of the
//   tree operations (book_tree.h).
// - BookLearning, BookSideNode, BookSideLink: the game start sets them, following and learning
//   the trees in play moves the places on (book_tree.h, book_play.h).
//
// Link words. A link word is 32 bits: nil (kBookNil), 0 (the free mark in word 0 of a free node)
// or, while the program runs, the address of a node given as its byte offset inside the book
// area (a host address does not fit a 32-bit word here). In "JSK1.DAT" the same word is stored
// big-endian as 0xE00000 plus that offset.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "rules/types.h"

using BookLink = uint32_t;
inline constexpr BookLink kBookNil = 0x0FFFFFFF;

inline constexpr int kBookSlots = 10;
inline constexpr int kFormationsPerSlot = 50;
inline constexpr int kFormationCells = 89;  // squares 21 to 109, off-board cells between included
inline constexpr int kBookNodes = 29818;
inline constexpr size_t kBookAreaSize = 524288;
inline constexpr size_t kSlotNameBytes = 16;

struct FormationEntry {
    Move move;                     // the move to play; from 0 marks a free entry
    Piece cells[kFormationCells];  // the book side's pieces as they stand, all else empty
    uint8_t spare;                 // never written; carried along unchanged
};

struct BookSlot {
    char name[kSlotNameBytes];  // NUL-terminated Shift-JIS (see GetSlotKind)
    BookLink root;              // first node of the move tree, or nil
    FormationEntry formations[kFormationsPerSlot];
};

// Words 0, 2 and 3 are link words; their meaning depends on the node's role (book_tree.h).
struct BookNode {
    BookLink w0;
    Move move;
    BookLink w2;
    BookLink w3;
    friend bool operator==(const BookNode&, const BookNode&) = default;
};

struct BookArea {
    BookSlot slots[kBookSlots];
    BookNode nodes[kBookNodes];
};

static_assert(sizeof(FormationEntry) == 94 && offsetof(FormationEntry, cells) == 4 &&
              offsetof(FormationEntry, spare) == 93);
static_assert(sizeof(BookSlot) == 4720 && offsetof(BookSlot, root) == 16 &&
              offsetof(BookSlot, formations) == 20);
static_assert(sizeof(BookNode) == 16 && offsetof(BookNode, move) == 4 &&
              offsetof(BookNode, w2) == 8 && offsetof(BookNode, w3) == 12);
static_assert(offsetof(BookArea, nodes) == 47200 && sizeof(BookArea) == kBookAreaSize);
static_assert(std::is_trivially_copyable_v<BookArea> && std::is_standard_layout_v<BookArea>);

inline constexpr size_t kBookPoolOffset = offsetof(BookArea, nodes);

// The name of an unregistered slot, and the side words that start a registered one (Shift-JIS).
inline constexpr char kUnregisteredSlotName[] = "  \x96\xa2  \x93\x6f  \x98\x5e";  // "  未  登  録"
inline constexpr char kSenteSideWord[] = "\x90\xe6";                               // "先"
inline constexpr char kGoteSideWord[] = "\x8c\xe3";                                // "後"
inline constexpr size_t kSlotUserNameBytes = 12;  // the user's part of a registered name

extern BookArea* BookPtr;
extern std::string BookDir;       // the folder the book was read from, ending with '/'; or empty
extern std::string BookFileName;  // the name it was read under ("JSK1.DAT" until then)
extern int32_t BookDirty;
extern int32_t BookEditSlot;
extern int32_t BookSide;  // 0 sente, anything else gote
extern int32_t SenteBookSlot;
extern int32_t GoteBookSlot;
extern int32_t BookChoice[2];  // [0] sente, [1] gote; -1: the program chooses

// Allocates the zero-filled book area into BookPtr; false when there is no memory.
bool AllocateBookArea();
void FreeBookArea();

// Turns the book area into the empty book: ten unregistered slots with nil roots and no
// formations, and a free pool.
void MakeEmptyBook();

// ---------------------------------------------------------------------------------------------
// Links and nodes.

constexpr BookLink NodeLink(int k) {
    return BookLink(kBookPoolOffset + 16u * unsigned(k));
}
// A link that names the first byte of a node of the pool.
constexpr bool IsNodeLink(BookLink link) {
    return link >= kBookPoolOffset && link < kBookAreaSize && (link - kBookPoolOffset) % 16 == 0;
}
constexpr int NodeIndex(BookLink link) {
    return int((link - kBookPoolOffset) / 16);
}
inline BookNode* BookNodeAt(BookLink link) {
    return &BookPtr->nodes[NodeIndex(link)];
}
inline BookLink BookLinkOf(const BookNode* node) {
    return NodeLink(int(node - BookPtr->nodes));
}

// The kind of a 16-byte slot name: 1 unregistered, 0 a sente book ("先" and at most 12 bytes of
// the user's name), -1 a gote book ("後" likewise). A name of any other form, including one that
// fills the field without a NUL, counts as unregistered.
int SlotKindOfName(const char* name);

// Slot n's name as a text (without the bytes after its NUL).
std::string SlotName(int n);

// Fills a slot name from a side (0 sente, anything else gote) and the user's name in Shift-JIS.
// The user's name may hold at most 12 Shift-JIS bytes and no NUL; false (nothing written) when
// it is longer.
bool SetSlotName(int n, int side, std::string_view sjisUserName);
// The same limit for a name typed on screen (UTF-8): false when its Shift-JIS form is longer than
// 12 bytes or a character has no Shift-JIS form.
bool SlotUserNameFits(std::string_view utf8UserName);
