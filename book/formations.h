// The book slots' kinds and their formation entries: a formation is the book side's own pieces
// on the board (the other side's squares count as empty, hands and side to move are no part of
// it) together with the move the book plays when its pieces stand so.
//
// The operations work on slot BookEditSlot and side BookSide (book.h) against CurrentPos.
#pragma once
#include <cstdint>

#include "book/book.h"

// 1 unregistered, 0 a sente book, -1 a gote book (SlotKindOfName); 1 for a number outside 0-9.
int GetSlotKind(int n);

// The first entry (0 to 49) of slot BookEditSlot whose move has from = 0; -1 when all are used.
int FindFreeFormation();
// The first entry of slot BookEditSlot whose cells equal the board of CurrentPos seen from
// BookSide; -1 when none does.
int FindFormation();
// Writes the board of CurrentPos seen from BookSide and the move into entry e of slot
// BookEditSlot.
void StoreFormation(int e, const Move* m);
// The free entries of slot BookEditSlot.
int CountFreeFormations();

// The engine's formation candidate. Called by the normal search at its root, with CurrentPos in
// the engine's frame (turned when sente is to move, so that the computer always plays gote on
// it). Returns 1 with the move written in the engine's frame, or 0 with nothing written: no slot
// for the side to move, no stored formation, or a stored move that cannot be played here.
int GetFormationMove(Move* out);

// Empties slot BookEditSlot: its tree freed, its entries cleared, its root nil, its name that of
// an unregistered slot, and the user's fixed choice of it undone.
void ClearBookSlot();
