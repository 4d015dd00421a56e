// The move trees of the book slots: nodes of the pool and the primitives the store and the tree
// code build on.
//
// A node plays one of two roles, fixed by the side that made its move:
//   word  own node (a move of the book's side)         opponent node (a move of the other side)
//   0     first node of its reply list, or nil          back link: the own node it answers when
//                                                       it is the first of that node's replies,
//                                                       else the node before it; nil for the
//                                                       first node of a gote book's root list
//   1     the move                                      the move
//   2     the book side's own node two plies earlier    its reply: the own node with the book's
//         (nil for the book side's first move)          answer
//   3     the opponent node this move answers (nil      the next node of its list, or nil
//         for the first move of a sente book)
// A free node has four zero words. A sente book's root link names the own node of its first
// move; any other slot's root link names the first node of a root list of sente's first moves.
// Every opponent node has a reply.
#pragma once
#include "book/book.h"

// The game's places in the books (book_play.h): [0] sente, [1] gote.
extern int32_t BookLearning;      // 1 while learning into the book is on in this game, else 0
extern BookLink BookSideNode[2];  // the own node of the side's last book move; nil for none
extern BookLink BookSideLink[2];  // a node of the list holding the opponent's next move, or nil

// The working state of the tree operations.
extern BookLink BookCursor;      // an own node
extern BookLink BookCursorLink;  // a node of the list that belongs to it
extern BookLink* BookRootLink;   // the root link of the slot being worked on
extern BookNode BookNodeBuf;     // working copy of the own node at the cursor
extern BookNode BookNodeBuf2;    // working copy of the opponent node being examined

// The first free node of the pool (word 0 = 0), from node 0; 0 when the pool is full.
BookLink FindFreeNode();
// The first two free nodes of the pool in *first and *second; false, with both 0, when fewer
// than two are free. Whoever writes a pair of nodes finds both first, so that a pool with room
// for one never leaves half a pair in a tree.
bool FindFreeNodePair(BookLink* first, BookLink* second);
// Copy a node's four words into BookNodeBuf / BookNodeBuf2.
void LoadCursorNode(BookLink node);
void LoadProbeNode(BookLink node);
// Takes a free node, fills it with BookNodeBuf and sets BookDirty; 0 when the pool is full.
// BookNodeBuf's word 0 must not be 0 (nil for an own node without replies).
BookLink NewBookNode();
// Takes a free node filled with BookNodeBuf2 (but words 0 and 3) and appends it to the list that
// holds `link`; with `link` nil it becomes the only reply of BookCursor, or a node without parent
// when BookCursor is nil too. BookCursorLink becomes the new node. 1, or 0 when the pool is full.
int AppendChildNode(BookLink link);
// The first / last node of the list that holds a node; nil for nil.
BookLink FirstSiblingOf(BookLink link);
BookLink LastSiblingOf(BookLink link);
// The own node that the list holding a node answers; nil for a root list or for nil.
BookLink ParentOfNode(BookLink link);
// The first node of the list holding `link` whose move equals m in all four bytes (each node
// examined is loaded into BookNodeBuf2); nil when none, or when `link` is nil.
BookLink FindChildByMove(const Move* m, BookLink link);
// From an own node, follows first replies and their answers to the first own node without
// replies; the node itself when it has none.
BookLink FindSubtreeLeaf(BookLink node);
// Removes an own node and the opponent node it answers from the tree and frees both. Leaves
// BookCursor on the own node two plies earlier (loaded into BookNodeBuf), BookCursorLink on its
// first reply, and the opponent node's old words in BookNodeBuf2.
void FreeBookNode(BookLink node);
// Frees everything below an own node, then the node with its opponent node, and sets
// BookDirty; nil does nothing.
void FreeBookSubtree(BookLink node);
