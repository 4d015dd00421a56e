// The mate solver: its state, its tables and its operations.
//
// The solver looks for a forced mate by sente on CurrentPos: sente plays only checks, gote every
// evasion the generator gives it. One solver exists; its state is plain global data.
//
// Who changes what:
// - MateMaxDepth: the caller, before SearchMate (9, 13 or 19 by the computer's level, 25 for the
//   mate-problem command).
// - SolCapacity: the view before AllocMateTables, and the mate-problem command before each
//   search. The table's room is what AllocMateTables allocated, whatever SolCapacity says later.
// - MateDepth, MatePly, SenteKingSq, PlyCursor, SolutionCount, RecheckMode: the solver itself.
//   SolutionCount, the stored lines and MateDepth stay as the last search left them; after
//   ChooseMateLine neither MateDepth nor SolutionCount describes the stored lines any longer.
// - MateKingSq (rules/position.h): the gote king's square while the solver runs; a defender's
//   king move changes it while the move stands on the board.
// - SolTable, SolTableGote, PlyLists: AllocMateTables and FreeMateTables only, at the view's
//   creation and destruction.
//
// Lines go to the first half of the solution table (SolTable) when PlayContext is 2 (the
// mate-problem command) or sente is to move, otherwise to the second half (SolTableGote).
#pragma once
#include <cstdint>

#include "rules/types.h"

// Ply lists and cursors exist for plies 0 to 35: the main tree reaches ply 26 at a length of
// 25, the futile-interposition test ply 35.
inline constexpr int kMatePlies = 36;
// A ply list holds 49 moves and an end slot whose origin is 0.
inline constexpr int kMateListSlots = 50;
inline constexpr int kMateListMoves = kMateListSlots - 1;
// The longest line the solver searches and stores.
inline constexpr int kMateLongestLine = 25;
// The solution table's lines: the view allocates this many.
inline constexpr int kMateTableLines = 484;
// The most lines ChooseMateLine chooses among.
inline constexpr int kMateMostChoiceLines = 999;

// The piece byte of the futile-interposition test's stand-in piece. It stands on the board only
// between its drop and the attacker's capture of it, and is never looked up in a move table.
inline constexpr uint8_t PIECE_PLACEHOLDER = 255;
// The origin of a sente pawn drop: a mate given by it is no mate.
inline constexpr uint8_t kSentePawnDrop = DropCode(kPawn, false);

// One stored mating line: slot i (1 to 25) holds the move of ply i, the attacker's first move in
// slot 1; the slot after the last move has origin 0. Slot 0 and every fifth byte stay 0.
struct MateLine {
    MateMove slot[kMateLongestLine + 2];
};
static_assert(sizeof(MateLine) == 135);

using MatePlyList = MateMove[kMateListSlots];
static_assert(sizeof(MatePlyList) == 250 && sizeof(MatePlyList) * kMatePlies == 9000);

extern int32_t MateMaxDepth;
extern uint8_t MateDepth;   // the length being searched (odd)
extern uint8_t MatePly;     // the current ply: odd plies attacker moves, even plies defender moves
extern Square SenteKingSq;  // 0 when sente has no king on the board
extern MateMove* PlyCursor[kMatePlies];  // the move tried at each ply; [0] stands before ply 1
extern MatePlyList* PlyLists;            // kMatePlies lists, list p for ply p
extern MateLine* SolTable;               // the first half, line 0 on
extern MateLine* SolTableGote;           // the second half, line SolCapacity / 2 on
extern int32_t SolCapacity;
extern int32_t SolutionCount;
extern int32_t RecheckMode;  // nonzero: the shortest-mate mode of the re-checks

// How a search is abandoned: thrown by the solver's make, caught by SearchMate and
// ChooseMateLine, which put the position back.
inline constexpr int kMateInterrupted = -1;
inline constexpr int kMateOutOfTime = -2;
inline constexpr int kMateTableFull = -3;
struct MateAbandon {
    int code;
};

// ---------------------------------------------------------------------------------------------
// The search (rules/mate_search.cpp).

// Looks for a mate of at most MateMaxDepth plies on CurrentPos, lengths 1, 3, 5, ... in turn.
// 1 a mate found and its lines stored (MateDepth holds its length); 0 no mate, out of time or
// table full; -1 interrupted by the user. CurrentPos is left as it was found in every case.
int SearchMate();
// One length (MateDepth). 0 or more: a mate, its spare plies; 1: the first pass found no check;
// -1: no mate at this length.
int SearchMateRoot();
int MateAttackerNode(int32_t alpha, int32_t beta);
int MateDefenderNode(int32_t bound);
// The solver's make and take-back: ApplyMove and UndoMove with the search's pump, interrupt
// prompt and time check in front of the make (which may abandon the search).
void ApplyMoveTimed(const MateMove* m);
void UndoMoveSolver(const MateMove* m);
// The part of the solver's make in front of the move: the pump every 500 ms with the interrupt
// prompt, and the time budget of a game. Throws MateAbandon to abandon the search.
void MateCheckpoint();

// The trial moves of the generators: the solver's make inside a search, a plain make while an
// UntimedMateTrials object lives (FindEvasion runs outside any search).
void ApplyMateTrial(const MateMove* m);
class UntimedMateTrials {
public:
    UntimedMateTrials();
    ~UntimedMateTrials();
    UntimedMateTrials(const UntimedMateTrials&) = delete;
    UntimedMateTrials& operator=(const UntimedMateTrials&) = delete;

private:
    bool previous_;
};

// A checker at this offset from the king (checker - king) stands next to it or a knight's jump
// away: nothing can be put between.
constexpr bool IsNextToOrKnightJump(int d) {
    switch (d) {
        case -11:
        case -10:
        case -9:
        case -1:
        case +1:
        case +9:
        case +10:
        case +11:
        case +19:
        case +21:
            return true;
        default:
            return false;
    }
}

// Steps MatePly forward for the life of a node.
struct PlyStep {
    PlyStep() { ++MatePly; }
    ~PlyStep() { --MatePly; }
    PlyStep(const PlyStep&) = delete;
    PlyStep& operator=(const PlyStep&) = delete;
};

// ---------------------------------------------------------------------------------------------
// Writing a ply list: 49 moves at most, then the end slot.
struct MateListWriter {
    explicit MateListWriter(MateMove* list, int room = kMateListMoves)
        : next(list), limit(list + room) {}
    // Appends m; false (and `overflow` set) when the list is full.
    bool Add(const MateMove& m) {
        if (next == limit) {
            overflow = true;
            return false;
        }
        *next++ = m;
        return true;
    }
    void End() { *next = MateMove{}; }

    MateMove* next;
    MateMove* limit;
    bool overflow = false;
};

// ---------------------------------------------------------------------------------------------
// Checks (rules/mate_checks.cpp). K is MateKingSq.

// The first pass: drops next to the king and every checking board move. A list that would need
// more than 49 checks is cut (that can only lose mates).
void GenerateChecks(MateMove* list);
// The distant pass: rook, bishop and lance drops from two squares away and farther.
void GenerateDistantDropChecks(MateMove* list);
// The farthest drop square from K in direction `offset`, K when none.
Square DistantDropLimit(int offset);
// The square of the sente piece checking the gote king, 0 none, kDoubleCheck for two.
int FindChecker();
// 0 cannot promote, 1 may, -1 must (the move's piece byte without its promotion bit).
int SentePromotionStatus(const MateMove* m);
// The squares a sente piece on s reaches, own pieces included, closed by 0 (room for 21).
void ListPieceTargets(Square s, Piece piece, uint8_t* out);
// 1 when no gote piece attacks SenteKingSq, else 0.
int SenteKingSafe();
int FileFreeOfSentePawn(Square s);

// ---------------------------------------------------------------------------------------------
// Evasions (rules/mate_evasions.cpp). The checker is the fifth byte of PlyCursor[MatePly - 1].

// Captures of the checker, the interpositions the fixed rules admit, king moves. False when the
// evasions do not fit in the list: the list is then incomplete and the defender counts as
// escaping.
bool GenerateEvasions(MateMove* list);
// Whether GenerateEvasions would give any move at all; it stops at the first.
bool HasEvasion();
// GenerateEvasions in two parts, for a defender that may settle before it needs its king's
// moves, which come last: the captures and interpositions (their number, -1 when they overrun
// the list), the number of squares next to the king that a king move could go to at most, and
// the king moves appended after the first n moves of the list (false when they overrun it).
int GenerateEvasionsBeforeKingMoves(MateMove* list);
// The squares next to the gote king that its king could step to as the position stands, before
// the attacker's move: a shortcut to HasEvasion after that move. Each square is looked at only
// when a move first asks about it, so the position must stay as it was when they were listed.
struct KingFlights {
    uint8_t sq[8];
    int8_t open[8];  // 1 a flight, 0 not one, -1 not yet looked at
    int count;
};
void FindKingFlights(KingFlights* out);
// For the attacker's move m, not yet made, true when one of the flights of the position before
// it surely stays open after it, so that HasEvasion would be true; false says nothing.
bool FlightStaysOpen(KingFlights& flights, const MateMove& m);
int KingMoveCandidates();
bool AppendKingMoves(MateMove* list, int n);
void GenerateBlocksOnSquare(Square b, Square checker, MateListWriter& out);
void GenerateMovesToSquare(Square b, MateListWriter& out);
// Gote's interposing drops on b, in the order knight, bishop, pawn, silver, rook, gold, lance.
void AddGoteDropsOnSquare(Square b, MateListWriter& out);
// The squares between a distant checker (a rook, bishop, lance, dragon or horse) and K, in the
// order asked for, closed by 0 (room for 8); none for any other checker.
enum class BetweenOrder { kFromKing, kFromChecker };
void SquaresBetween(Square checker, BetweenOrder order, uint8_t* out);
int CountSenteAttackers(Square s);
// The same count with the piece on `vacated` taken off the board: the walks pass over it.
int CountSenteAttackersVacating(Square s, int vacated);
// Every gote piece that can move to s without leaving the gote king attacked, in the order of
// ListGoteCapturers (rules/position.h), judged from the lines through the king without making
// the moves.
void ListGoteMovers(Square s, AttackerEntry* list);
int FileFreeOfGotePawn(Square s);
int GotePromotionStatus(const MateMove* m);
// The first evasion of the gote king on CurrentPos, origin 0 when there is none. Leaves MatePly
// at 1 and MateKingSq at the king's square.
void FindEvasion(Move* out);

// ---------------------------------------------------------------------------------------------
// The futile-interposition test (rules/futile_blocks.cpp).

// Called by the defender node when its evasions are all mated (v its value) or when it has none
// (v the value of the mate it stands in): replaces the list by the interpositions that are not
// futile, possibly none.
void ConsiderFutileBlock(MateMove* list, int32_t v);

// ---------------------------------------------------------------------------------------------
// The tables and the choice of the line to show (rules/mate_lines.cpp).

// Allocates the solution table (SolCapacity lines) and the ply lists, zero-filled. Reports
// nothing when a block cannot be had: the solver then refuses to run.
void AllocMateTables();
void FreeMateTables();
// The lines the solution table holds (0 while it is not allocated).
int32_t MateTableLines();

// The index of the stored line to show; -1 interrupted by the user; -3 none chosen (too many
// lines, none at all, or no memory). CurrentPos and the stored lines are left as they were.
int ChooseMateLine();
