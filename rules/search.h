// The computer's normal search: exactly two plies on EngineBoard, where the computer always plays
// gote. Every root move of the engine is searched in a fixed order of categories, and for each
// the opponent's replies in a fixed order, with a cut-off against the best root score so far.
// Each position after a reply is scored by the leaf evaluation: the follow-up analysis and the
// static score. There is no time limit; a pump at most every 500 ms keeps the window alive and
// lets the user abandon the search.
//
// Shared state held here, all of it set up by ThinkBestMove at its start (RootMove, ReplyMove,
// LeafMove and MatedFlag are in search_state.h, the board and its tables in engine_board.h):
// - RootBest: the best root score so far. ReplyBest: the lowest reply score of the current root
//   move. RootScore: LeafScore after the root move and its bonus. LeafMaterial: LeafScore on
//   entry to the leaf evaluation. All 16 bits, wrapping.
// - NoMoveFlag: 0xFFFF until a root move has been searched to the end and accepted; the first
//   accepted move always becomes BestMove, a later one only by scoring above RootBest.
//   NoReplyFlag: 0xFFFF until a legal reply of the current root move has been evaluated.
//   BookCandidateFlag: 0xFFFF while the book's formation move is searched.
// - Done1, Done2: per square, the piece there has been expanded at the root, at the reply.
// - InCheckEver: set the first time in a game that a search starts with the computer's king in
//   check; it outlives the search and is cleared by the game's start. It switches the weights
//   of the pieces next to the computer's king to 2 (static_score.h).
// - SearchLeafCount: the leaves evaluated since the last ThinkBestMove began (for measurements).
//
// Only InCheckEver, LastPumpTick (game_globals.h) and BestMove outlive a search.
#pragma once
#include <cstdint>

#include "rules/engine_board.h"
#include "rules/search_state.h"

inline constexpr int16_t kRootBestStart = -16384;
inline constexpr int16_t kReplyBestStart = 16383;
// The score of a leaf in which the engine is mated.
inline constexpr int16_t kMatedScore = -32768;
// What an accepted book move adds to the best root score: another move must score at least 9
// more to replace it.
inline constexpr int kBookMoveMargin = 8;

// ThinkBestMove's results.
inline constexpr int kThinkMoveFound = 0;
inline constexpr int kThinkNoMove = 255;
inline constexpr int kThinkAbandoned = -1;

extern int16_t RootBest;
extern int16_t ReplyBest;
extern int16_t RootScore;
extern int16_t LeafMaterial;
extern uint16_t NoMoveFlag;
extern uint16_t NoReplyFlag;
extern uint16_t BookCandidateFlag;
extern uint8_t Done1[kTableEntries];
extern uint8_t Done2[kTableEntries];
extern int32_t InCheckEver;
extern uint32_t SearchLeafCount;

// Chooses the engine's move on EngineBoard/EngineHands. The caller has copied the position
// there (turned when the computer plays sente), has turned CurrentPos the same way for the
// book's formation move, and SideToMove is the computer's side. Result 0 with the answer in
// BestMove (engine frame), 255 when there is no move (or the opponent's king already stands
// attacked), -1 when the user abandoned the search.
int ThinkBestMove();

// ---------------------------------------------------------------------------------------------
// The steps of the search. Those that return an int give 1 when the search is to end at once (a
// root move that mates) or when the replies are cut off, else 0.

// Root categories, in their order.
int TryBookCandidate();          // the book's formation move, when the root would make it too
int TryCapturesOfUndefended();   // captures of opponent pieces that nothing defends
int TryMovesOfAttackedPieces();  // the engine's attacked pieces
int TrySafeDrops();              // drops where the opponent does not attack alone
int TryRemainingMoves();         // every other piece, the most advanced first

// Root expansion. `first` is a destination tried before the others, or 0.
int TryPieceMoves(Square s, Square first);
int TryRootMoveWithPromotion();  // RootMove, promoted first where it may promote
int TryRootDrops(Square s);
// 1 when RootMove (the book's candidate) is a move that the root's own generation makes: a
// move of an engine piece to a square of its destination list that holds no engine piece,
// promoted or not as TryRootMoveWithPromotion would search it, or a drop of a kind in hand onto
// an empty square as TryRootDrops would make it. Works on CurMovePtr = &RootMove.
int IsRootGeneratedMove();

// Searches RootMove: the pump, then make, evaluate, unmake.
int SearchRootMove();
int EvaluateRootMove();
// The bonus of the root move on the board: -2 for a king move, +2 for a move that opens the
// file in front of the engine's rook or dragon.
void AdjustRootMoveBonus();

// Replies.
void SearchReplies();
int TryRecaptures();
int TryReplyEscapes();
int TryReplyDrops();
int TryRemainingReplies();
int TryReplyPieceMoves(Square s, Square first);
int TryReplyWithPromotion();  // ReplyMove, like TryRootMoveWithPromotion
int SearchReply();
int EvaluateReply();

// Scores the leaf on the board into LeafScore: kMatedScore when the engine is mated, else
// the material so far plus the static score.
void EvaluateLeaf();
