/*
 * Checks the linked tree that holds a book's lines: walking its links, removing subtrees, reusing
 * pool nodes and clearing a whole slot. The fixture builds one small sente tree. The tests then
 * act on it through the global cursor, buffers and edit slot, and read the links back from the
 * pool, with BookDirty as the change mark.
 */
#include <gtest/gtest.h>

#include "book/formations.h"
#include "platform/text_sjis.h"
#include "tests/book/book_fixture.h"

namespace {

// Own nodes and replies alternate, and the links mean different things in each. In an own node w0
// is the first reply, w2 the previous own node and w3 the reply it answers. In a reply w0 is the
// parent or, after the first sibling, the previous sibling; w2 is the answer and w3 the next
// sibling.
class BookTreeTest : public BookTest {
protected:
    // A sente book in slot 0: root r (7六歩) with three replies p1, p2, p3 answered by a1, a2,
    // a3; a2 has one reply q answered by b.
    void SetUp() override {
        BookTest::SetUp();
        SetName(0, plat::Sjis("先テスト"));
        r = Own(M(83, 7, 73), kBookNil, kBookNil);
        BookPtr->slots[0].root = r;
        p1 = Reply(r, nullptr, M(33, 23, 43), M(82, 2, 73), &a1);
        p2 = Reply(r, nullptr, M(27, 23, 37), M(88, 3, 77), &a2);
        p3 = Reply(r, nullptr, M(31, 23, 41), M(87, 7, 77), &a3);
        q = Reply(a2, nullptr, M(43, 23, 53), M(77, 4, 66), &b);
        BookDirty = 0;
        BookRootLink = &BookPtr->slots[0].root;
    }
    BookLink r, p1, p2, p3, a1, a2, a3, q, b;
};

TEST_F(BookTreeTest, TheBuiltTreeHasTheLinksOfBothRoles) {
    EXPECT_EQ(Node(r).w0, p1);
    EXPECT_EQ(Node(p1).w0, r);
    EXPECT_EQ(Node(p1).w3, p2);
    EXPECT_EQ(Node(p2).w0, p1);
    EXPECT_EQ(Node(p3).w0, p2);
    EXPECT_EQ(Node(p3).w3, kBookNil);
    EXPECT_EQ(Node(p2).w2, a2);
    EXPECT_EQ(Node(a2).w2, r);
    EXPECT_EQ(Node(a2).w3, p2);
    EXPECT_EQ(Node(q).w0, a2);
    EXPECT_EQ(NodesInUse(), 9);
}

TEST_F(BookTreeTest, SiblingsParentsAndLeaves) {
    EXPECT_EQ(FirstSiblingOf(p3), p1);
    EXPECT_EQ(FirstSiblingOf(p1), p1);
    EXPECT_EQ(LastSiblingOf(p1), p3);
    EXPECT_EQ(FirstSiblingOf(kBookNil), kBookNil);
    EXPECT_EQ(LastSiblingOf(kBookNil), kBookNil);
    EXPECT_EQ(ParentOfNode(p2), r);
    EXPECT_EQ(ParentOfNode(q), a2);
    EXPECT_EQ(ParentOfNode(kBookNil), kBookNil);
    // The walk takes first replies and their answers, here r, p1, a1, until an own node has no
    // reply.
    EXPECT_EQ(FindSubtreeLeaf(r), a1);
    EXPECT_EQ(FindSubtreeLeaf(a2), b);
    EXPECT_EQ(FindSubtreeLeaf(b), b);

    Move m = M(27, 23, 37);
    // The search also covers siblings before the given one: from p3 it finds p2.
    EXPECT_EQ(FindChildByMove(&m, p3), p2);
    EXPECT_EQ(BookNodeBuf2.move, m);
    m.captured = 0;  // all four bytes count
    EXPECT_EQ(FindChildByMove(&m, p1), kBookNil);
    EXPECT_EQ(FindChildByMove(&m, kBookNil), kBookNil);
}

TEST_F(BookTreeTest, RemovingTheMiddleReplyLinksItsNeighbours) {
    // The argument is the answer, but the reply p2 leading to it goes too, with q and b below:
    // nine nodes less four leaves five.
    FreeBookSubtree(a2);
    EXPECT_EQ(Node(p1).w3, p3);
    EXPECT_EQ(Node(p3).w0, p1);
    EXPECT_EQ(FirstSiblingOf(p3), p1);
    for (BookLink gone : {p2, a2, q, b}) EXPECT_EQ(Node(gone), BookNode{}) << gone;
    EXPECT_EQ(NodesInUse(), 5);
    EXPECT_EQ(BookDirty, 1);
    // The cursor is on the own node two plies up, with its first reply.
    EXPECT_EQ(BookCursor, r);
    EXPECT_EQ(BookCursorLink, p1);
    // The buffer holds the removed reply's move, not that of p1, which BookCursorLink names.
    EXPECT_EQ(BookNodeBuf2.move, M(27, 23, 37));
}

TEST_F(BookTreeTest, RemovingTheFirstReplyMakesTheSecondTheFirst) {
    FreeBookSubtree(a1);
    EXPECT_EQ(Node(r).w0, p2);
    // As the new first sibling, p2 must point to the parent, or p3 could not reach r.
    EXPECT_EQ(Node(p2).w0, r);
    EXPECT_EQ(FirstSiblingOf(p3), p2);
    EXPECT_EQ(ParentOfNode(p3), r);
    EXPECT_EQ(BookCursorLink, p2);
}

TEST_F(BookTreeTest, RemovingTheLastReply) {
    FreeBookSubtree(a3);
    EXPECT_EQ(Node(p2).w3, kBookNil);
    EXPECT_EQ(LastSiblingOf(p1), p2);
}

TEST_F(BookTreeTest, FreeingTheRootEmptiesTheTreeAndTheRootLink) {
    FreeBookSubtree(r);
    EXPECT_EQ(NodesInUse(), 0);
    EXPECT_EQ(BookPtr->slots[0].root, kBookNil);
    EXPECT_EQ(BookCursor, kBookNil);
    EXPECT_EQ(BookCursorLink, kBookNil);
    EXPECT_EQ(BookDirty, 1);
    BookDirty = 0;
    FreeBookSubtree(kBookNil);
    EXPECT_EQ(BookDirty, 0);
}

TEST_F(BookTreeTest, FreedNodesAreTakenAgainFromThePoolsStart) {
    FreeBookSubtree(a1);
    EXPECT_EQ(FindFreeNode(), p1 < a1 ? p1 : a1);
}

TEST_F(BookTreeTest, AFullPoolGivesNoNode) {
    // A zero w0 marks a free node, so kBookNil there makes a node count as used though nothing
    // links to it.
    for (BookNode& n : BookPtr->nodes)
        if (n.w0 == 0) n = BookNode{kBookNil, M(1, 1, 1), kBookNil, kBookNil};
    BookDirty = 0;
    EXPECT_EQ(FindFreeNode(), 0u);
    BookNodeBuf = BookNode{kBookNil, M(2, 2, 2), kBookNil, kBookNil};
    EXPECT_EQ(NewBookNode(), 0u);
    // b has no reply yet, so a failed append must leave its w0 at kBookNil.
    BookCursor = b;
    EXPECT_EQ(AppendChildNode(kBookNil), 0);
    EXPECT_EQ(Node(b).w0, kBookNil);
    EXPECT_EQ(BookDirty, 0);
}

TEST_F(BookTreeTest, ClearingASenteBookFreesItsTreeAndUndoesTheFixedChoice) {
    BookPtr->slots[0].formations[3].move = M(83, 7, 73);
    BookPtr->slots[0].formations[3].cells[5] = 7;
    BookChoice[0] = 0;
    BookChoice[1] = 0;
    BookEditSlot = 0;
    ClearBookSlot();
    EXPECT_EQ(NodesInUse(), 0);
    EXPECT_EQ(BookPtr->slots[0].root, kBookNil);
    EXPECT_EQ(SlotName(0), plat::Sjis("  未  登  録"));
    EXPECT_EQ(GetSlotKind(0), 1);
    for (const FormationEntry& e : BookPtr->slots[0].formations) {
        EXPECT_EQ(e.move, Move{});
        EXPECT_EQ(e.cells[5], 0);
    }
    EXPECT_EQ(BookChoice[0], -1);
    EXPECT_EQ(BookChoice[1], 0);  // a sente book is never the gote choice
    EXPECT_EQ(BookDirty, 1);
}

TEST_F(BookTreeTest, ClearingAGoteBookFreesEveryFirstMoveWithItsLine) {
    // A gote book in slot 5 beside the sente book: sente's first moves x1, x2, x3 in its root
    // list, x2's answer has a reply of its own.
    SetName(5, plat::Sjis("後振り飛車"));
    BookLink root = kBookNil, y1, y2;
    // Sente's first moves have no own node above them, so the list hangs on root: this call sets
    // it to x1 and the later ones append.
    BookLink x1 = Reply(kBookNil, &root, M(83, 7, 73), M(33, 23, 43), &y1);
    BookLink x2 = Reply(kBookNil, &root, M(87, 7, 77), M(27, 23, 37), &y2);
    BookLink x3 = Reply(kBookNil, &root, M(88, 3, 77), M(31, 23, 41), nullptr);
    Reply(y2, nullptr, M(77, 7, 67), M(37, 23, 47), nullptr);
    BookPtr->slots[5].root = root;
    EXPECT_EQ(root, x1);
    EXPECT_EQ(Node(x1).w0, kBookNil);
    EXPECT_EQ(Node(x3).w0, x2);
    EXPECT_EQ(Node(y1).w2, kBookNil);
    EXPECT_EQ(FirstSiblingOf(x3), x1);
    EXPECT_EQ(ParentOfNode(x3), kBookNil);
    // Three first moves, their three answers, and y2's reply with its answer make eight; a null
    // last argument still creates the answer.
    EXPECT_EQ(NodesInUse(), 9 + 8);

    BookChoice[1] = 5;
    BookDirty = 0;
    BookEditSlot = 5;
    ClearBookSlot();
    EXPECT_EQ(NodesInUse(), 9);  // the sente book stays whole
    EXPECT_EQ(BookPtr->slots[5].root, kBookNil);
    EXPECT_EQ(BookChoice[1], -1);
    EXPECT_EQ(BookDirty, 1);
    EXPECT_EQ(FindSubtreeLeaf(r), a1);
}

TEST_F(BookTreeTest, ClearingASlotWithoutATreeLeavesTheChangeMark) {
    SetName(2, plat::Sjis("後空"));
    BookEditSlot = 2;
    // The gote choice is slot 3, not the slot being cleared, so it must survive.
    BookChoice[1] = 3;
    ClearBookSlot();
    EXPECT_EQ(BookDirty, 0);
    EXPECT_EQ(GetSlotKind(2), 1);
    EXPECT_EQ(BookChoice[1], 3);
    EXPECT_EQ(NodesInUse(), 9);
}

TEST_F(BookTreeTest, AppendingWithoutACursorMakesANodeWithoutParent) {
    BookCursor = kBookNil;
    // The new node takes the move from here, but its w0 and w3 must become kBookNil: a zero w0
    // would leave it counted as free.
    BookNodeBuf2 = BookNode{0, M(83, 7, 73), kBookNil, 0};
    ASSERT_EQ(AppendChildNode(kBookNil), 1);
    EXPECT_EQ(Node(BookCursorLink).w0, kBookNil);
    EXPECT_EQ(Node(BookCursorLink).w3, kBookNil);
    EXPECT_EQ(Node(BookCursorLink).move, M(83, 7, 73));
    EXPECT_EQ(BookDirty, 1);
}

}  // namespace
