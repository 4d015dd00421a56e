// The game position and the operations that make, unmake and test moves on it.
//
// Shared state held here:
// - CurrentPos: the one game position. Changed by ApplyMove/UndoMove and RotatePosition, by the
//   set-ups and board editing of the view, by the record's navigation and loading, and by the
//   mate solver (which always leaves it as it found it).
// - SideToMove: the side to move (kSenteToMove or kGoteToMove), changed by the turn loop and the
//   record's navigation; nothing in this header reads or changes it.
// - MateKingSq: the square of the king that the position tests examine. The mate solver keeps
//   the gote king's square in it; ListGoteCapturers and the pawn-drop tests set it (see each).
#pragma once
#include "rules/types.h"

extern GamePos CurrentPos;
extern SideWord SideToMove;
extern Square MateKingSq;

// Makes a move on CurrentPos (board and hands). A board move empties the origin and puts the
// piece byte on the destination, promoted when bit 0x80 is set; a capture adds the base kind to
// the hand of the side opposite to the captured piece. A drop lowers the dropping side's count
// and puts the kind on the destination (with the gote bit for a gote drop). The move must fit
// the position.
void ApplyMove(const Move* m);
// Takes back the identical move that ApplyMove made.
void UndoMove(const Move* m);

// 1 when a piece of that side attacks square s, else 0.
int AttackedBySente(Square s);
int AttackedByGote(Square s);
// AttackedBySente(MateKingSq); 0 when MateKingSq is not a board square (no king).
int GoteKingAttacked();

// Every sente piece that attacks s, in the first bytes of `list` (room for
// kAttackerListEntries). Pinned pieces are listed like any other.
void ListSenteAttackers(Square s, AttackerEntry* list);
// Every gote piece that can move to s without leaving the gote king attacked, in the second
// bytes of `list`. MateKingSq must hold the gote king's square on entry and holds it again on
// return. With s empty the list holds the gote pieces that could interpose there.
void ListGoteCapturers(Square s, AttackerEntry* list);

// Called with a sente pawn just dropped on s and the gote king on s - 10: 1 when gote can take
// the pawn or step away, 0 when the drop mates. Leaves MateKingSq at the gote king's square.
int SentePawnDropAnswerable(Square s);
// The mirror for a gote pawn on s in front of the sente king on s + 10. Leaves MateKingSq at the
// sente king's square.
int GotePawnDropAnswerable(Square s);

// Turns CurrentPos by 180 degrees: cell s goes to 130 - s with its side bit toggled, the hands
// are exchanged. SideToMove is not changed. Turning twice gives back the identical position.
void RotatePosition();
// The same turn for one byte: a square s becomes 130 - s, a sente drop code the gote one of the
// same kind and a gote drop code the sente one.
uint8_t RotateSquare(uint8_t c);
