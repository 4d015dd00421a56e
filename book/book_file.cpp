#include "book/book_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "platform/atomic_file.h"
#include "platform/folders.h"

const char kBookBanner[kBookBannerBytes] = {
    'S',    'u',    'm',    'r',    'e',    'k',    '\x82', '\x55', '\x82', '\x57', '\x82', '\x6a',
    '\x82', '\xcc', '\x92', '\xe8', '\x90', '\xd5', '\x83', '\x74', '\x83', '\x40', '\x83', '\x43',
    '\x83', '\x8b', '\x82', '\xbe', '\x82', '\xe6', '\x81', '\x5b', '\x82', '\xf1', '!',    '\x1a'};

void (*BookStatusHook)(std::string_view utf8Text) = nullptr;
std::string BookRefusedFile;

namespace {

constexpr size_t kReadPiece = 32768;

uint32_t LoadBigEndian(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

void StoreBigEndian(void* p, uint32_t v) {
    auto* b = static_cast<uint8_t*>(p);
    b[0] = uint8_t(v >> 24);
    b[1] = uint8_t(v >> 16);
    b[2] = uint8_t(v >> 8);
    b[3] = uint8_t(v);
}

void ShowStatus(std::string_view text) {
    if (BookStatusHook) BookStatusHook(text);
}

BookFileResult Failure(const char* message, bool closeProgram = false) {
    BookFileResult r;
    r.messages.emplace_back(message);
    r.closeProgram = closeProgram;
    return r;
}

// Calls f on every link word of an area, in the file's order: the ten root links, then words 0,
// 2 and 3 of every node from node 0.
template <typename F>
void ForEachLinkWord(BookArea& area, F f) {
    for (BookSlot& slot : area.slots) f(&slot.root);
    for (BookNode& node : area.nodes) {
        f(&node.w0);
        f(&node.w2);
        f(&node.w3);
    }
}

// A link word as the file stores it, decoded without trusting it: nil, 0, or a node.
enum class FileLink { Nil, Zero, Node, Bad };

FileLink DecodeFileLink(uint32_t v, BookLink* memory) {
    if (v == kBookNil) {
        *memory = kBookNil;
        return FileLink::Nil;
    }
    if (v == 0) {
        *memory = 0;
        return FileLink::Zero;
    }
    if (v >= kBookFileLinkBase && IsNodeLink(v - kBookFileLinkBase)) {
        *memory = v - kBookFileLinkBase;
        return FileLink::Node;
    }
    return FileLink::Bad;
}

// Turns the file-form link words of `area` into the memory form. Every word must be nil or the
// exact start of a node; a root link may also be 0 (a book written after a failed read), which
// becomes nil; a free node (word 0 = 0) must have 0 in its other link words.
bool ConvertFileLinks(BookArea& area) {
    for (BookSlot& slot : area.slots) {
        BookLink m = 0;
        FileLink kind = DecodeFileLink(LoadBigEndian(&slot.root), &m);
        if (kind == FileLink::Bad) return false;
        slot.root = kind == FileLink::Zero ? kBookNil : m;
    }
    for (BookNode& node : area.nodes) {
        BookLink w0 = 0, w2 = 0, w3 = 0;
        FileLink k0 = DecodeFileLink(LoadBigEndian(&node.w0), &w0);
        FileLink k2 = DecodeFileLink(LoadBigEndian(&node.w2), &w2);
        FileLink k3 = DecodeFileLink(LoadBigEndian(&node.w3), &w3);
        if (k0 == FileLink::Zero) {
            if (k2 != FileLink::Zero || k3 != FileLink::Zero) return false;
        } else if (k0 == FileLink::Bad || k2 == FileLink::Bad || k2 == FileLink::Zero ||
                   k3 == FileLink::Bad || k3 == FileLink::Zero) {
            return false;
        }
        node.w0 = w0;
        node.w2 = w2;
        node.w3 = w3;
    }
    return true;
}

// Walks every tree of an area once. Each node reached must be in use and reached only once (no
// cycle, no node in two places or two trees), and every link that the tree code follows upward
// must say exactly where the node stands, so that no later walk can run away:
// - an own node's word 2 is the own node two plies earlier (nil for the book side's first
//   move) and its word 3 the opponent node it answers (nil for a sente book's first move);
// - the first node of a reply list has the own node as back link (nil in a gote book's root
//   list), every other node the node before it; every opponent node has a reply.
class TreeCheck {
public:
    explicit TreeCheck(const BookArea& area) : area_(area), seen_(kBookNodes, 0) {}

    bool Slot(const BookSlot& slot) {
        if (slot.root == kBookNil) return true;
        if (SlotKindOfName(slot.name) == 0) {
            // A sente book: the root is the own node of sente's first move.
            work_.push_back({slot.root, kBookNil, kBookNil});
        } else if (!List(slot.root, kBookNil, kBookNil)) {
            return false;
        }
        while (!work_.empty()) {
            OwnNode n = work_.back();
            work_.pop_back();
            if (!Own(n)) return false;
        }
        return true;
    }

private:
    struct OwnNode {
        BookLink node, previousOwn, answered;
    };

    const BookNode* Take(BookLink link) {
        if (!IsNodeLink(link)) return nullptr;
        int k = NodeIndex(link);
        if (seen_[k] || area_.nodes[k].w0 == 0) return nullptr;
        seen_[k] = 1;
        return &area_.nodes[k];
    }

    bool Own(const OwnNode& n) {
        const BookNode* node = Take(n.node);
        if (!node || node->w2 != n.previousOwn || node->w3 != n.answered) return false;
        return node->w0 == kBookNil || List(node->w0, n.node, n.node);
    }

    // The list that starts at `first`; `parent` is its own node (nil for a root list) and
    // `previousOwn` the own node that the replies follow.
    bool List(BookLink first, BookLink parent, BookLink previousOwn) {
        BookLink back = parent;
        for (BookLink link = first; link != kBookNil;) {
            const BookNode* node = Take(link);
            if (!node || node->w0 != back || node->w2 == kBookNil) return false;
            work_.push_back({node->w2, previousOwn, link});
            back = link;
            link = node->w3;
        }
        return true;
    }

    const BookArea& area_;
    std::vector<uint8_t> seen_;
    std::vector<OwnNode> work_;
};

bool CheckBookImage(const BookArea& area) {
    for (const BookSlot& slot : area.slots)
        if (std::memchr(slot.name, 0, kSlotNameBytes) == nullptr) return false;
    TreeCheck check(area);
    for (const BookSlot& slot : area.slots)
        if (!check.Slot(slot)) return false;
    return true;
}

// The name under which the book lies in `folder`: "JSK1.DAT" when that entry exists, else the
// first (in byte order) entry whose name matches it regardless of case; empty when none does.
std::string FindBookName(const std::string& folder) {
    struct stat st;
    if (lstat(plat::JoinPath(folder, kBookDefaultFileName).c_str(), &st) == 0)
        return kBookDefaultFileName;
    std::vector<std::string> matches;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir))
            if (strcasecmp(e->d_name, kBookDefaultFileName) == 0) matches.emplace_back(e->d_name);
        closedir(dir);
    }
    if (matches.empty()) return {};
    return *std::min_element(matches.begin(), matches.end());
}

// Before a save writes `target`: when that is the file the read refused, a copy of it is kept
// as "JSK1.BAK" in its folder, so that what the program could not read is not lost. False when
// the copy could not be made.
bool KeepRefusedFile(const std::string& target) {
    if (BookRefusedFile.empty()) return true;
    std::error_code ec;
    if (!std::filesystem::equivalent(BookRefusedFile, target, ec) || ec) return true;
    std::string bytes;
    const std::string copy = plat::JoinPath(
        std::filesystem::path(BookRefusedFile).parent_path().string(), kBookRefusedCopyName);
    if (!plat::ReadWholeFile(BookRefusedFile, &bytes) || !plat::WriteFileAtomically(copy, bytes))
        return false;
    BookRefusedFile.clear();
    return true;
}

}  // namespace

void BookPtrFromFile(BookLink* word) {
    uint32_t v = LoadBigEndian(word);
    if (v != kBookNil && int32_t(v) >= int32_t(kBookFileLinkBase)) v -= kBookFileLinkBase;
    *word = v;
}

void BookPtrToFile(BookLink* word) {
    uint32_t v = *word;
    if (v != kBookNil && IsNodeLink(v)) v += kBookFileLinkBase;
    StoreBigEndian(word, v);
}

BookFileResult TakeOverBookFile(std::string_view bytes) {
    BookFileResult r;
    const char* failure = nullptr;
    std::unique_ptr<BookArea> image;
    if (bytes.size() < kBookBannerBytes)
        failure = kBookMsgCannotRead;
    else if (std::memcmp(bytes.data(), kBookBanner, kBookBannerBytes) != 0)
        failure = kBookMsgBadContents;
    else if (bytes.size() < kBookHeaderBytes)
        failure = kBookMsgCannotRead;
    else {
        uint32_t flag;
        std::memcpy(&flag, bytes.data() + kBookBannerBytes, 4);
        if (flag != 0)
            failure = kBookMsgNeedsMemory;
        else if (bytes.size() < kBookFileBytes)
            failure = kBookMsgCannotRead;
    }
    if (!failure) {
        image.reset(new BookArea);
        std::memcpy(image.get(), bytes.data() + kBookHeaderBytes, kBookAreaSize);
        if (!ConvertFileLinks(*image) || !CheckBookImage(*image)) failure = kBookMsgBadContents;
    }
    if (failure || !BookPtr) {
        MakeEmptyBook();
        r.messages.emplace_back(failure ? failure : kBookMsgCannotRead);
        return r;
    }
    std::memcpy(BookPtr, image.get(), kBookAreaSize);
    r.result = 1;
    return r;
}

BookFileResult ReadBookFile(const std::string& folder) noexcept {
    try {
        std::string name = FindBookName(folder);
        int fd = name.empty() ? -1
                              : ::open(plat::JoinPath(folder, name).c_str(),
                                       O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            // A folder, a pipe or a device under the name is no book; a pipe would never end.
            ::close(fd);
            fd = -1;
        }
        if (fd < 0) {
            MakeEmptyBook();
            BookDir.clear();
            return Failure(kBookMsgCannotOpen, true);
        }
        std::string bytes(kBookFileBytes, '\0');
        size_t got = 0;
        // Bytes after the image are not read; a read error counts as the end of the file.
        while (got < kBookFileBytes) {
            ssize_t n = ::read(fd, bytes.data() + got, std::min(kReadPiece, kBookFileBytes - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += size_t(n);
        }
        ::close(fd);
        bytes.resize(got);
        BookFileResult r = TakeOverBookFile(bytes);
        if (r.result != 1) {
            BookDir.clear();
            BookRefusedFile = plat::JoinPath(folder, name);
            return r;
        }
        BookRefusedFile.clear();
        BookDir = folder;
        if (BookDir.empty() || BookDir.back() != '/') BookDir += '/';
        BookFileName = name;
        return r;
    } catch (...) {
        MakeEmptyBook();
        BookDir.clear();
        return Failure(kBookMsgCannotRead);
    }
}

BookFileResult LoadBookFromCurrentFolder() noexcept {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) {
        MakeEmptyBook();
        BookDir.clear();
        return Failure(kBookMsgCannotOpen, true);
    }
    return ReadBookFile(here.string());
}

std::string BookFileImage(uint32_t flag) {
    std::string out(kBookFileBytes, '\0');
    std::memcpy(out.data(), kBookBanner, kBookBannerBytes);
    std::memcpy(out.data() + kBookBannerBytes, &flag, 4);
    if (!BookPtr) return out;
    char* image = out.data() + kBookHeaderBytes;
    std::memcpy(image, BookPtr, kBookAreaSize);
    // The links are turned in the copy, so the book in memory never leaves its memory form.
    auto* base = reinterpret_cast<const char*>(BookPtr);
    ForEachLinkWord(*BookPtr, [&](BookLink* word) {
        BookLink v = *word;
        BookPtrToFile(&v);
        std::memcpy(image + (reinterpret_cast<const char*>(word) - base), &v, 4);
    });
    return out;
}

BookFileResult WriteBookFile(uint32_t flag) noexcept {
    try {
        if (!BookPtr) return Failure(kBookMsgCannotWrite);
        std::string path = BookDir + BookFileName;
        if (!KeepRefusedFile(path)) return Failure(kBookMsgCannotKeepRefused);
        std::string image = BookFileImage(flag);
        ShowStatus(kBookStatusSaving);
        plat::AtomicWriteStep step = plat::AtomicWriteStep::Write;
        if (!plat::WriteFileAtomically(path, image, nullptr, &step)) {
            if (step == plat::AtomicWriteStep::Write) return Failure(kBookMsgCannotWrite);
            // The file could not be made: nothing was saving after all.
            if (step == plat::AtomicWriteStep::Create) ShowStatus(kBookStatusClear);
            return Failure(kBookMsgCannotOpen);
        }
        BookRefusedFile.clear();
        BookFileResult r;
        r.result = 1;
        return r;
    } catch (...) {
        return Failure(kBookMsgCannotWrite);
    }
}

bool BookNeedsSaveQuestion() {
    return BookDirty != 0 && !BookDir.empty();
}

BookFileResult SaveBook() noexcept {
    BookFileResult r = WriteBookFile(0);
    if (r.result == 1)
        ShowStatus(kBookStatusClear);
    else {
        try {
            r.messages.emplace_back(kBookMsgSaveFailed);
        } catch (...) {
        }
    }
    return r;
}
