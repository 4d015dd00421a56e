/*
 * Builds, searches and prunes move trees whose links all point into the one node pool that BookPtr
 * holds. A node travels through the shared buffers: the caller fills BookNodeBuf2 and appends the
 * opponent's move, then fills BookNodeBuf and creates the reply, which the caller links in.
 * Searches load the nodes they examine into BookNodeBuf2, so its earlier contents are lost.
 * Removal works from the leaves upward and may rewrite the slot's root, so BookRootLink has to be
 * set first.
 */
#include "book/book_tree.h"

BookLink BookCursor = kBookNil;
BookLink BookCursorLink = kBookNil;
BookLink* BookRootLink = nullptr;
BookNode BookNodeBuf{};
BookNode BookNodeBuf2{};
int32_t BookLearning = 0;
BookLink BookSideNode[2] = {kBookNil, kBookNil};
BookLink BookSideLink[2] = {kBookNil, kBookNil};

namespace {

BookNode& At(BookLink link) {
    return *BookNodeAt(link);
}

// Walks along links never take more steps than the pool has nodes.
constexpr int kMaxSteps = kBookNodes;

}  // namespace

BookLink FindFreeNode() {
    if (!BookPtr) return 0;
    for (int k = 0; k < kBookNodes; ++k)
        if (BookPtr->nodes[k].w0 == 0) return NodeLink(k);
    return 0;
}

// Nothing is reserved: the nodes stay free until written, and later FindFreeNode calls return them
// in the same order because each write makes word 0 nonzero.
bool FindFreeNodePair(BookLink* first, BookLink* second) {
    *first = *second = 0;
    if (!BookPtr) return false;
    for (int k = 0; k < kBookNodes; ++k) {
        if (BookPtr->nodes[k].w0 != 0) continue;
        if (*first == 0) {
            *first = NodeLink(k);
        } else {
            *second = NodeLink(k);
            return true;
        }
    }
    *first = 0;
    return false;
}

void LoadCursorNode(BookLink node) {
    BookNodeBuf = At(node);
}

void LoadProbeNode(BookLink node) {
    BookNodeBuf2 = At(node);
}

BookLink NewBookNode() {
    BookLink node = FindFreeNode();
    if (node == 0) return 0;
    // Only the node itself is written; LearnBookMove then points the opponent node's word 2 and,
    // for a first move, the root at it.
    At(node) = BookNodeBuf;
    BookDirty = 1;
    return node;
}

int AppendChildNode(BookLink link) {
    BookLink node = FindFreeNode();
    if (node == 0) return 0;
    BookNode& n = At(node);
    // Word 2 is copied as the buffer holds it, so it may be stale until the caller enters the
    // reply there.
    n = BookNodeBuf2;
    if (link != kBookNil) {
        BookLink last = LastSiblingOf(link);
        n.w0 = last;
        At(last).w3 = node;
    } else if (BookCursor != kBookNil) {
        n.w0 = BookCursor;
        At(BookCursor).w0 = node;
    } else {
        n.w0 = kBookNil;
    }
    n.w3 = kBookNil;
    BookCursorLink = node;
    BookDirty = 1;
    return 1;
}

BookLink FirstSiblingOf(BookLink link) {
    if (link == kBookNil) return kBookNil;
    BookLink node = link;
    for (int i = 0; i < kMaxSteps; ++i) {
        BookLink back = At(node).w0;
        // Word 0 leads to a parent or to an earlier sibling, and only a parent points back through
        // its own word 0. With replies X, Y under A, Y steps to X because X's word 0 is A, and X
        // stops because A's word 0 is X.
        if (back == kBookNil || At(back).w0 == node) break;
        node = back;
    }
    return node;
}

BookLink LastSiblingOf(BookLink link) {
    if (link == kBookNil) return kBookNil;
    BookLink node = link;
    // The step limit ends the walk even if damaged links form a loop.
    for (int i = 0; i < kMaxSteps && At(node).w3 != kBookNil; ++i) node = At(node).w3;
    return node;
}

BookLink ParentOfNode(BookLink link) {
    BookLink first = FirstSiblingOf(link);
    return first == kBookNil ? kBookNil : At(first).w0;
}

BookLink FindChildByMove(const Move* m, BookLink link) {
    BookLink node = FirstSiblingOf(link);
    for (int i = 0; i < kMaxSteps && node != kBookNil; ++i) {
        LoadProbeNode(node);
        if (BookNodeBuf2.move == *m) return node;
        node = BookNodeBuf2.w3;
    }
    return kBookNil;
}

BookLink FindSubtreeLeaf(BookLink node) {
    for (int i = 0; i < kMaxSteps; ++i) {
        BookLink reply = At(node).w0;
        if (reply == kBookNil) break;
        BookLink answer = At(reply).w2;
        if (answer == kBookNil) break;  // an opponent node without its reply ends the line
        node = answer;
    }
    return node;
}

void FreeBookNode(BookLink node) {
    // The links are read before the node is zeroed below, as the relinking still needs them.
    const BookLink opponent = At(node).w3;
    const BookLink previous = At(node).w2;
    BookCursor = previous;
    if (previous != kBookNil) LoadCursorNode(previous);
    if (opponent != kBookNil)
        LoadProbeNode(opponent);
    else
        BookNodeBuf2.move.from = 0;

    At(node) = BookNode{};
    if (BookRootLink && *BookRootLink == node) *BookRootLink = kBookNil;

    if (opponent != kBookNil) {
        BookNode& p = At(opponent);
        const BookLink back = p.w0;
        const BookLink next = p.w3;
        if (back == kBookNil) {
            // The first node of a root list.
            if (BookRootLink) *BookRootLink = next;
            if (next != kBookNil) At(next).w0 = kBookNil;
        } else {
            BookNode& b = At(back);
            // The same back-pointing test tells a parent from a sibling. The next node inherits
            // the back link, so it becomes the first reply if the removed one was.
            if (b.w0 == opponent)
                b.w0 = next;  // the first reply of its own node
            else
                b.w3 = next;  // a later node of its list
            if (next != kBookNil) At(next).w0 = back;
        }
        p = BookNode{};
    }
    // Read after the unlinking, so it names the first remaining reply.
    BookCursorLink = BookCursor != kBookNil ? At(BookCursor).w0 : kBookNil;
}

void FreeBookSubtree(BookLink node) {
    if (node == kBookNil) return;
    // Each pass frees one leaf with its opponent node, which moves the next sibling to the front.
    // With replies X and Y, the line under X goes first, then Y's, until word 0 is nil.
    for (int i = 0; i < kMaxSteps && At(node).w0 != kBookNil; ++i) {
        BookLink leaf = FindSubtreeLeaf(node);
        if (leaf == node) break;  // only an opponent node without its reply is left below
        FreeBookNode(leaf);
    }
    FreeBookNode(node);
    BookDirty = 1;
}
