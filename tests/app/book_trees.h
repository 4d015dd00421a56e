// What the game's book tests look at in the book area: its bytes, the nodes in use and whether a
// slot's tree holds a line of the game.
#pragma once
#include <cstdint>
#include <vector>

#include "book/book.h"
#include "book/book_tree.h"

namespace booktest {

inline std::vector<uint8_t> BookBytes() {
    const auto* p = reinterpret_cast<const uint8_t*>(BookPtr);
    return std::vector<uint8_t>(p, p + sizeof *BookPtr);
}

inline int NodesInUse() {
    int n = 0;
    for (const BookNode& node : BookPtr->nodes) n += node.w0 != 0;
    return n;
}

// Follows a slot's tree along `line` (from the game's first move) and says whether it holds the
// whole line.
inline bool TreeHoldsLine(int slot, bool senteBook, const std::vector<Move>& line) {
    BookLink own = senteBook ? BookPtr->slots[slot].root : kBookNil;
    BookLink list = senteBook ? kBookNil : BookPtr->slots[slot].root;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool ownMove = (i % 2 == 0) == senteBook;
        if (ownMove) {
            if (i > 0) own = BookNodeAt(list)->w2;
            if (own == kBookNil || BookNodeAt(own)->move != line[i]) return false;
            list = BookNodeAt(own)->w0;
        } else {
            Move m = line[i];
            list = FindChildByMove(&m, list);
            if (list == kBookNil) return false;
        }
    }
    return true;
}

}  // namespace booktest
