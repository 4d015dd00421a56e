/*
 * Owns the single book area with its global state, and builds and reads the slot names. A freshly
 * allocated area is all zero, which is not yet an empty book, so MakeEmptyBook or a load has to
 * follow. The first two bytes of a registered name carry the side, which SetSlotName writes and
 * SlotKindOfName reads back.
 */
#include "book/book.h"

#include <cstring>
#include <new>

#include "platform/text_sjis.h"

BookArea* BookPtr = nullptr;
std::string BookDir;
std::string BookFileName = "JSK1.DAT";
int32_t BookDirty = 0;
int32_t BookEditSlot = 0;
int32_t BookSide = 0;
int32_t SenteBookSlot = -1;
int32_t GoteBookSlot = -1;
int32_t BookChoice[2] = {-1, -1};

bool AllocateBookArea() {
    if (!BookPtr) BookPtr = new (std::nothrow) BookArea{};
    return BookPtr != nullptr;
}

void FreeBookArea() {
    delete BookPtr;
    BookPtr = nullptr;
}

void MakeEmptyBook() {
    if (!BookPtr) return;
    // Zero in word 0 marks a node free, so this empties the pool too; roots need kBookNil instead,
    // because 0 does not mean nil.
    std::memset(BookPtr, 0, sizeof *BookPtr);
    for (BookSlot& slot : BookPtr->slots) {
        std::memcpy(slot.name, kUnregisteredSlotName, sizeof kUnregisteredSlotName);
        slot.root = kBookNil;
    }
}

int SlotKindOfName(const char* name) {
    size_t len = strnlen(name, kSlotNameBytes);
    if (len == sizeof kUnregisteredSlotName - 1 &&
        std::memcmp(name, kUnregisteredSlotName, len) == 0)
        return 1;
    // Side word plus user part gives 2 to 14 bytes; a length of 15, or 16 without a NUL, falls
    // through to 1.
    if (len >= 2 && len <= 2 + kSlotUserNameBytes) {
        if (std::memcmp(name, kSenteSideWord, 2) == 0) return 0;
        if (std::memcmp(name, kGoteSideWord, 2) == 0) return -1;
    }
    // Whatever else a file holds (an empty name, an over-long one) is no book.
    return 1;
}

std::string SlotName(int n) {
    if (!BookPtr || n < 0 || n >= kBookSlots) return {};
    const char* name = BookPtr->slots[n].name;
    return std::string(name, strnlen(name, kSlotNameBytes));
}

bool SetSlotName(int n, int side, std::string_view sjisUserName) {
    if (!BookPtr || n < 0 || n >= kBookSlots) return false;
    if (sjisUserName.size() > kSlotUserNameBytes ||
        sjisUserName.find('\0') != std::string_view::npos)
        return false;
    char* name = BookPtr->slots[n].name;
    // Clears leftovers of a longer old name and supplies the NUL: 2 + 12 bytes leave at least two
    // zeros.
    std::memset(name, 0, kSlotNameBytes);
    std::memcpy(name, side == 0 ? kSenteSideWord : kGoteSideWord, 2);
    std::memcpy(name + 2, sjisUserName.data(), sjisUserName.size());
    return true;
}

bool SlotUserNameFits(std::string_view utf8UserName) {
    std::string sjis;
    if (!plat::Utf8ToSjis(utf8UserName, &sjis)) return false;
    // The limit counts converted bytes: six kanji take 18 bytes in UTF-8 but 12 here, so they fit.
    return sjis.size() <= kSlotUserNameBytes && sjis.find('\0') == std::string::npos;
}
