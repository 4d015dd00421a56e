// The books in a game: the choice of a book for each side that the computer or the link partner
// plays, following the computer's book move by move, learning the moves that the computer found
// itself or that the user taught it, and the book's place after a take-back.
//
// A book takes part only in a game from the true even-game start. Each side keeps its place in
// its own book (BookSideNode, BookSideLink in book_tree.h), so two computers can follow their
// books in one game. When learning is on, every move of the computer that its book does not
// know is entered after the opponent's move that led to it. When a side's place can no longer
// follow the game (the pool is full, a stored move does not fit the position), learning stops
// and every side leaves its book for the rest of the game.
//
// The operations work on CurrentPos and SideToMove (rules/position.h), MoveNumber and the record
// RecordPtr (app/core/record.h), and leave the tree code's working state (BookCursor,
// BookCursorLink, BookRootLink, BookNodeBuf, BookNodeBuf2) as the teaching mode and the book
// editor expect it.
#pragma once
#include <cstdint>

#include "app/core/player_types.h"
#include "rules/types.h"

// The random source of the book choice: the standard library's generator, never seeded, so that
// every run of the program makes the same picks. Tests put their own in its place.
extern int (*BookRandom)();

// Learning on when `on` is 1, off for any other value; returns the new BookLearning.
int SetBookLearning(int on);

// The slot for a side (0 sente, anything else gote): the user's fixed choice as it stands; else
// up to ten random picks of slots 0 to 15, the first that is a book of the side; else the first
// book of the side; -1 when there is none.
int ChooseBookSlot(int side);

// At a game's start, once the players are known and before the first move: the slot of each side
// not played by a person, the sides' places at the books' beginnings, and learning, which is on
// when a side with a book plays against a person or the link partner. Away from the true
// even-game start (sente to move, no move made, every square as the even game sets it up, both
// hands empty) no side has a book and learning is off. Returns BookLearning.
int InitBookForGame(PlayerType sentePlayer, PlayerType gotePlayer);

// The book's reply for the side to move to the record's last move, asked before anything else
// when the computer is to move: 1 with the stored move in *out (game frame, as stored), else 0.
// Without a reply the side keeps its place while learning is on (the move it then finds is
// learned there) and leaves its book otherwise. A stored move that does not fit the position is
// never given: learning stops, every side leaves its book, the tree stays as it is.
int GetBookTreeMove(Move* out);

// 1 when a move stored in a book fits the position for the side to move, silently: a board
// move's piece (without the promotion bit) stands on its origin, its captured byte is what the
// destination holds, and it promotes only where it may and always where it must; a drop is of a
// bare kind 1 to 7 that the mover holds, onto an empty square; and the rules of received moves
// accept it.
int BookMoveFits(const Move* m);

// Enters the move that the side to move is about to make (game frame, not yet recorded) at the
// side's place, after the opponent's last move, while learning is on; the move becomes the
// side's place. 1 when it was entered; 0 when learning is off or the side has no book, or when
// the pool has no room for the nodes needed: then nothing is written, learning stops and every
// side leaves its book.
int LearnBookMove(const Move* m);

// After two plies were taken back, while learning is on: the side that is not to move (the
// computer's) goes back to the place before its last book move. A side without a book or
// without a place is left as it is.
void RestoreBookCursor();
