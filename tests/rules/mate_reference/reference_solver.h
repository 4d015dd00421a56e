// A fixed copy of the mate solver, the reference that the differential tests and the benchmark
// hold the solver to: the search, the check and evasion generators, the futile-interposition
// test, the line choice and the fallback evasion exactly as they stood before the solver was made
// fast, with the position operations they call. It works on a position and a solver state of its
// own (mate_reference::CurrentPos, ::MateKingSq, ...) and keeps its own tables. What the
// application sets for a search it reads from the game's globals (PlayContext, SideToMove,
// MateTimeLeft), it clears the game's MateInPlay when a search is abandoned, and it pumps through
// the same host (SearchPumpInterrupted), so a host counts its moves as it counts the solver's.
//
// Never changed to follow the solver: it is what the solver's answers must equal.
#pragma once
#include <cstdint>

#include "rules/types.h"

namespace mate_reference {

inline constexpr int kMatePlies = 36;
inline constexpr int kMateListSlots = 50;
inline constexpr int kMateListMoves = kMateListSlots - 1;
inline constexpr int kMateLongestLine = 25;
inline constexpr int kMateTableLines = 484;
inline constexpr int kMateMostChoiceLines = 999;
inline constexpr uint8_t PIECE_PLACEHOLDER = 255;
inline constexpr uint8_t kSentePawnDrop = DropCode(kPawn, false);

struct MateLine {
    MateMove slot[kMateLongestLine + 2];
};
static_assert(sizeof(MateLine) == 135);
using MatePlyList = MateMove[kMateListSlots];

// The position the reference works on and the square of the king its position tests examine.
extern GamePos CurrentPos;
extern Square MateKingSq;

extern int32_t MateMaxDepth;
extern uint8_t MateDepth;
extern uint8_t MatePly;
extern Square SenteKingSq;
extern MateMove* PlyCursor[kMatePlies];
extern MatePlyList* PlyLists;
extern MateLine* SolTable;
extern MateLine* SolTableGote;
extern int32_t SolCapacity;
extern int32_t SolutionCount;
extern int32_t RecheckMode;

inline constexpr int kMateInterrupted = -1;
inline constexpr int kMateOutOfTime = -2;
inline constexpr int kMateTableFull = -3;
struct MateAbandon {
    int code;
};

int SearchMate();
int SearchMateRoot();
int MateAttackerNode(int32_t alpha, int32_t beta);
int MateDefenderNode(int32_t bound);
void ApplyMoveTimed(const MateMove* m);
void UndoMoveSolver(const MateMove* m);
void MateCheckpoint();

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

struct PlyStep {
    PlyStep() { ++MatePly; }
    ~PlyStep() { --MatePly; }
    PlyStep(const PlyStep&) = delete;
    PlyStep& operator=(const PlyStep&) = delete;
};

struct MateListWriter {
    explicit MateListWriter(MateMove* list) : next(list), limit(list + kMateListMoves) {}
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

void GenerateChecks(MateMove* list);
void GenerateDistantDropChecks(MateMove* list);
Square DistantDropLimit(int offset);
int FindChecker();
int SentePromotionStatus(const MateMove* m);
void ListPieceTargets(Square s, Piece piece, uint8_t* out);
int SenteKingSafe();
int FileFreeOfSentePawn(Square s);

bool GenerateEvasions(MateMove* list);
void GenerateBlocksOnSquare(Square b, Square checker, MateListWriter& out);
void GenerateMovesToSquare(Square b, MateListWriter& out);
void AddGoteDropsOnSquare(Square b, MateListWriter& out);
enum class BetweenOrder { kFromKing, kFromChecker };
void SquaresBetween(Square checker, BetweenOrder order, uint8_t* out);
int CountSenteAttackers(Square s);
int FileFreeOfGotePawn(Square s);
int GotePromotionStatus(const MateMove* m);
void FindEvasion(Move* out);

void ConsiderFutileBlock(MateMove* list, int32_t v);

void AllocMateTables();
void FreeMateTables();
int32_t MateTableLines();
int ChooseMateLine();

// The position operations the solver calls, on mate_reference::CurrentPos.
void ApplyMove(const Move* m);
void UndoMove(const Move* m);
int AttackedBySente(Square s);
int AttackedByGote(Square s);
int GoteKingAttacked();
void ListSenteAttackers(Square s, AttackerEntry* list);
void ListGoteCapturers(Square s, AttackerEntry* list);
Square FindKingSquare(Piece king);
int SentePromotionRule(int from, int to, int piece);

}  // namespace mate_reference
