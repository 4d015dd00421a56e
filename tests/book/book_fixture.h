// A fresh empty book and the helpers the book tests build their trees and positions with.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "book/book.h"
#include "book/book_file.h"
#include "book/book_tree.h"
#include "rules/position.h"

class BookTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AllocateBookArea());
        MakeEmptyBook();
        BookDir.clear();
        BookFileName = kBookDefaultFileName;
        BookDirty = 0;
        BookEditSlot = 0;
        BookSide = 0;
        SenteBookSlot = GoteBookSlot = -1;
        BookChoice[0] = BookChoice[1] = -1;
        BookCursor = BookCursorLink = kBookNil;
        BookRootLink = nullptr;
        BookStatusHook = nullptr;
        BookRefusedFile.clear();
    }
    void TearDown() override {
        FreeBookArea();
        BookStatusHook = nullptr;
    }

    static BookNode& Node(BookLink link) { return *BookNodeAt(link); }

    // An own node of the book's side: no replies yet, after `previousOwn`, answering `answered`.
    static BookLink Own(Move m, BookLink previousOwn, BookLink answered) {
        BookNodeBuf = BookNode{kBookNil, m, previousOwn, answered};
        BookLink n = NewBookNode();
        EXPECT_NE(n, 0u);
        return n;
    }
    // An opponent move answering own node `own` (nil: a root-list node), followed by the book's
    // answer `reply`; returns the opponent node and puts the answer's node in *answer.
    static BookLink Reply(BookLink own, BookLink* rootList, Move m, Move reply, BookLink* answer) {
        BookCursor = own;
        BookNodeBuf2 = BookNode{0, m, kBookNil, 0};
        BookLink list = own != kBookNil ? Node(own).w0 : *rootList;
        EXPECT_EQ(AppendChildNode(list), 1);
        BookLink opp = BookCursorLink;
        if (own == kBookNil && *rootList == kBookNil) *rootList = opp;
        BookLink a = Own(reply, own, opp);
        Node(opp).w2 = a;
        if (answer) *answer = a;
        return opp;
    }

    static int NodesInUse() {
        int n = 0;
        for (const BookNode& node : BookPtr->nodes) n += node.w0 != 0;
        return n;
    }

    static void SetName(int slot, const std::string& sjis) {
        std::memset(BookPtr->slots[slot].name, 0, kSlotNameBytes);
        std::memcpy(BookPtr->slots[slot].name, sjis.data(), std::min(sjis.size(), kSlotNameBytes));
    }
};

inline Move M(int from, int piece, int to, int captured = kEmpty) {
    return Move{uint8_t(from), uint8_t(piece), uint8_t(to), uint8_t(captured)};
}

// An empty board: 8 on the squares, 11 elsewhere, empty hands.
inline GamePos EmptyPosition() {
    GamePos p{};
    for (int s = 0; s < kBoardCells; ++s) p.board[s] = IsBoardSquare(s) ? kEmpty : kOffBoard;
    return p;
}

// The even-game start.
inline GamePos EvenStart() {
    GamePos p = EmptyPosition();
    for (int i = 0; i < 30; ++i) {
        int s = kFirstSquare + i;
        Piece k = EvenStartRows[i];
        if (k == kOffBoard || k == kEmpty) continue;
        p.board[s] = Piece(k | kGoteBit);
        p.board[130 - s] = k;
    }
    return p;
}
