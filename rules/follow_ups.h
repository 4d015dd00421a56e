// The leaf's follow-up analysis: at every leaf of the two-ply search the engine looks one move
// further, but only at the moves that answer the immediate tactics (escapes of attacked pieces,
// captures by the root move's piece and by the sliders it uncovered, recaptures of the reply's
// piece, interpositions against the reply's sliders and the lines the reply opened). Each such
// move is scored by an exchange on its destination and by the pieces it saves, exposes, shields
// or leaves attacked. The best one is handed to the static score; when the engine's king stands
// in check and no follow-up is legal, the leaf is mated.
//
// Shared state held here, reset by AnalyseFollowUps at every leaf and read once by the static
// score of the same leaf:
// - FollowFlags: per square, what has been tried there at this leaf.
// - ThreatBest, ThreatFrom, ThreatTo: the best follow-up's score, origin (or drop code) and
//   destination; ThreatFrom 0 means there is none.
// - BestExposedList, BestGainsList, BestExchangeList, BestThreatenedList: the best follow-up's
//   square lists, each 0-terminated (see ScoreFollowUp).
// - OpenedLines: the result of the last ListOpenedLines.
//
// How the leaf evaluation calls it: with the leaf position on EngineBoard/EngineHands, RootMove
// and ReplyMove holding the two plies that led there (ReplyMove.to a board square),
// BuildAttackTables(Attack3, DestList3) done, MatedFlag set when an opponent piece attacks the
// engine's king (Attack3 sente count of FindKing(0x10), when that king exists) and CurMovePtr
// = LeafMove. AnalyseFollowUps leaves the board, the hands and CurMovePtr as it found them;
// LeafScore holds the last follow-up's score and is set again by the caller.
#pragma once
#include <cstdint>

#include "rules/engine_board.h"
#include "rules/search_state.h"

// FollowFlags bits.
inline constexpr uint8_t kFollowDropTried = 2;   // a drop onto this square has been tried
inline constexpr uint8_t kFollowEscaped = 4;     // the piece here was expanded for escapes
inline constexpr uint8_t kFollowInterposed = 8;  // ... tried as an interposer or for escapes

// Capacities. Eight directions bound every line list on any board; the exchange list holds
// one origin per capture, and the captures are bounded by the move slots behind LeafMove.
inline constexpr int kLineListBytes = 9;       // 8 squares or offsets and the end mark
inline constexpr int kSliderTargetBytes = 17;  // 8 (square, offset) pairs and the end mark
inline constexpr int kExchangeListBytes = kLeafMoveSlots + 1;

extern uint8_t FollowFlags[kTableEntries];
extern int16_t ThreatBest;
extern uint8_t ThreatFrom;
extern uint8_t ThreatTo;
extern uint8_t BestExposedList[kLineListBytes];
extern uint8_t BestGainsList[kLineListBytes];
extern uint8_t BestExchangeList[kExchangeListBytes];
extern uint8_t BestThreatenedList[kLineListBytes];
extern int8_t OpenedLines[kLineListBytes];

// Runs the seven candidate categories, all of them, in their order.
void AnalyseFollowUps();

// ---------------------------------------------------------------------------------------------
// The steps of the analysis, in the words of the leaf: r is ReplyMove.to, o ReplyMove.from.

// The candidate categories.
void TryEscapesOfThreatened();         // engine pieces that the reply's piece attacks
void TryEscapesFromOpenedLines();      // engine pieces hit through the square the reply left
void TryCapturesByRootPiece();         // captures by the root move's piece
void TryCapturesByUncoveredSliders();  // captures by the sliders the root move uncovered
void TryRecapturesOfReply();           // captures of the reply's piece
void TryBlocksAgainstReplySlider();    // interpositions between the reply's slider and targets
void TryBlocksAgainstUncovered();      // interpositions on the lines the reply opened

// Expansion of one piece or square.
void TryEscapeMoves(Square f);      // every move of the engine piece on f, once per leaf
void TryCapturesByPiece(Square f);  // its captures, unless it was expanded for escapes
void TryBlockOnSquare(Square s);    // interposers on the empty square s, then one drop
void TryBlockDrops(Square s);       // the cheapest allowed drop on s, once per square

// Makes the follow-up m (never promoting) as LeafMove, scores it from 0 and takes it back.
void TryFollowUp(const Move& m);
// Scores the follow-up that stands on the board as LeafMove and keeps it when it is the best.
void ScoreFollowUp();
// The exchange on LeafMove's destination: a single line of least-valuable captures, each in the
// slot after the previous move; its material stays in LeafScore.
void ExchangeStepOpponent();
void ExchangeStepEngine();

// Line scans.
// The moving offsets of the opponent's sliders whose lines run through s, into OpenedLines
// (empty for a drop code).
void ListOpenedLines(uint8_t s);
// For each offset of OpenedLines, the first piece from s on when it is an engine piece.
void ListLineTargets(Square s, uint8_t* out);
// The engine sliders that slide through the root move's vacated origin.
void FindSlidersBehindSquare(uint8_t* out);
// The engine pieces that the reply's slider hits beyond an empty neighbour, as (square, offset
// back toward r) pairs.
void ListSliderTargets(uint8_t* out);
