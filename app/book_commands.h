// The book commands' own state: the edit mode's proposal and the move handed to it, and the
// players of a book being registered or edited.
//
// Who changes what:
// - BookEditNode: ShowBookEditPrompt (the proposal at the book side's turn) and the edit mode's
//   forward step.
// - BookInputMove: the release of a move in the edit mode.
// The tree cursor that the edit mode walks is the tree code's (book/book_tree.h); the slot and
// side are BookEditSlot and BookSide (book/book.h).
#pragma once
#include "book/book.h"
#include "rules/types.h"

// A copy of the own node whose move the edit mode proposes at the book side's turn; its move's
// from is 0 while nothing is proposed.
extern BookNode BookEditNode;
// The move just made on the board in the edit mode, for the tree.
extern Move BookInputMove;

// The players and BookSide from slot BookEditSlot's name: a sente book ("先") makes sente the
// computer at level 1 and gote a person with BookSide 0; any other name the other way round
// with BookSide -1. So the book's side is to move exactly when the side to move is no person.
void SetPlayersForSlot();

// Whether one more move can be recorded without filling the record. The move that would fill it
// is refused in both book modes (taken back from the board after the record-full message), so
// that the board, the record, the formations and the tree stay in step.
bool BookRecordTakesMove();

// Messages of the two book modes.
inline constexpr char kBookNoRoom[] = "もう登録できません。";
inline constexpr char kBookChangeQuestion[] = "手を変更しますか？";
