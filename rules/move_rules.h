// The rules of entered and received moves, the small rule questions that the notation and the
// book ask, and the checks of a position before a game or a mate-problem solve.
//
// They work on CurrentPos and SideToMove and keep no state. A refused move is named by a voice
// code only (kVoice...), the promotion question and the position messages go through the host
// (rules/host.h); the promotion question holds the clock (RunningClock) while it is open.
#pragma once
#include "rules/types.h"

// 1 when sente is to move and ranks 1 to 3 and 7 to 9 are those of the even-game start (ranks 4
// to 6 and the hands are not looked at), else 0.
int IsEvenStartPosition();

// Every gote (sente) piece that attacks s, in the second (first) bytes of `list`, which has room
// for kAttackerListEntries. Pinned pieces count. A square off the board has no attackers.
void FindGoteAttackers(Square s, AttackerEntry* list);
void FindSenteAttackers(Square s, AttackerEntry* list);

// 1 when the file of s holds no unpromoted pawn of that side, else 0.
int NoGotePawnOnFile(Square s);
int NoSentePawnOnFile(Square s);

// Promotion of a move of that side's piece from `from` to `to`: 0 cannot promote, 1 may, -1
// must (it would have no moves otherwise). Drops, promoted pieces and the other side's pieces
// give 0.
int SentePromotionRule(int from, int to, int piece);
int GotePromotionRule(int from, int to, int piece);

// 0 when a piece of that side and code would have no moves on s (a knight on the last two ranks,
// a lance or pawn on the last), else 1. The gote test takes the bare kind of a drop too.
int SentePieceHasMoves(int s, int piece);
int GotePieceHasMoves(int s, int piece);

// Result codes of CheckPositionRules.
inline constexpr int kPositionRulesOk = 1;
inline constexpr int kPositionTwoPawns = 5;
inline constexpr int kPositionDeadPiece = 6;
// 6 when a dead piece stands on the board, else 5 when two unpromoted pawns of one side share a
// file, else 1.
int CheckPositionRules();

// The squares the piece (bit 0x80 ignored, side from bit 0x10) on `from` can reach, closed by 0
// in `out` (room for kDestinationListBytes); returns their number. Whether the own king is left
// attacked is not looked at.
int ListPieceDestinations(int from, int piece, uint8_t* out);

// Results of the move checks.
inline constexpr int kMoveLegal = 1;
inline constexpr int kMoveRefused = 0;
inline constexpr int kMoveCancelled = -1;

// A move entered by a person for the side named, with the piece already lifted (origin empty or
// hand count lowered) and the captured byte filled in. 1 legal, with bit 0x80 of the piece byte
// set when the move promotes (asked with "成りますか？" where promotion is optional); 0 refused,
// named by a voice; -1 the user cancelled the question.
int ValidateSenteMove(Move* m);
int ValidateGoteMove(Move* m);

// A move received from the link partner, its piece still on the origin and the promotion bit as
// sent. 1 legal, 0 refused (named by a voice). A move that does not fit the position at all (a
// piece that is not on its origin, an impossible promotion, a drop of something not in hand) is
// refused with kVoiceCannotGoThere.
int ValidateRemoteSenteMove(const Move* m);
int ValidateRemoteGoteMove(const Move* m);
// The same checks for the side named, silent: 0 when the move is legal, else the voice code
// that the two above play for the refusal. Nothing is changed either way.
int ReceivedMoveFault(bool gote, const Move* m);

// 1 when the position may be played or solved; otherwise shows why (one OK message) and gives 0.
int ValidatePosition();

// The king searches of the checks: the first square from 21 to 109 holding `king`, or 0 when
// there is none (a missing king counts as not attacked).
Square FindKingSquare(Piece king);
