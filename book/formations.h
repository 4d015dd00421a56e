// The book slots' kinds and their formation entries: a formation is the book side's own pieces
// on the board (the other side's squares count as empty, hands and side to move are no part of
// it) together with the move the book plays when its pieces stand so.
//
// The operations work on slot BookEditSlot and side BookSide (book.h) against CurrentPos.
#pragma once
#include <cstdint>
#include <string>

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

// ---------------------------------------------------------------------------------------------
// The register mode's side of the formations.

// Line 1 of the status lines names the side to move ("先手番です" or "後手番です"), line 2 the
// free entries of slot BookEditSlot ("残り%d手です。"), through BookStatusHook; returns their
// number.
int ShowFormationsLeft();
// Stores the formation before `m` with `m` in slot BookEditSlot for BookSide, when that formation
// is not stored yet and an entry is free. `m` has just been made on CurrentPos; it is taken back
// for the look-up and made again, so the position is the same afterwards.
void RegisterFormationMove(const Move* m);

// The short text of a book move: the destination's full-width file digit and rank kanji, the
// piece's name, then 打 for a drop, 成 for a promotion, or the origin in half-width brackets
// ("７六歩(７七)", "５五角打", "２三歩成"). Shift-JIS, at most 14 bytes and a NUL, in a buffer that
// the next call overwrites. A destination that is no board square, or an origin that is neither
// a square nor the drop code of a kind 1 to 7, gives the empty text.
const char* FormatBookMove(const Move* m);

// ---------------------------------------------------------------------------------------------
// The slots as the book dialogs show them.

// The dialogs' kind of slot n: -1 unregistered, 0 a sente book, 1 a gote book. This is the one
// place where GetSlotKind's 1, 0, -1 become the dialogs' kinds.
int DialogSlotKind(int n);
// Slot n's name with its side word replaced by the side's mark, "▲" for a sente book and "△"
// for a gote book (Shift-JIS); empty for an unregistered slot.
std::string SlotDisplayName(int n);
