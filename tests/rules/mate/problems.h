// Mating problems with known answers, shared by the tests and the benchmark. Sente attacks;
// unless a problem says otherwise gote holds every piece that is neither on the board nor in
// sente's hand.
//
// Each answer was checked by hand along its main line and by the oracle's full-width search
// (tests/rules/mate/oracle.h), which counts every defence, interpositions included: the oracle
// finds the mate at the same length and none two plies shorter.
#pragma once
#include <string>
#include <vector>

#include "tests/rules/mate/mate_text.h"

namespace matetest {

struct MateProblem {
    const char* name;
    const char* diagram;
    const char* senteHand;
    bool restToGote;
    int length;              // 0: no mate
    const char* chosenLine;  // the line ChooseMateLine shows
};

inline GamePos ProblemPosition(const MateProblem& p) {
    GamePos pos = ParseDiagram(p.diagram);
    pos.hands = HandsOf(p.senteHand);
    if (p.restToGote) pos.hands = WithRestToGote(pos, pos.hands);
    return pos;
}

inline void PrintTo(const MateProblem& p, std::ostream* os) {
    *os << p.name;
}

// 1: the gold on 5二, held by the pawn, covers every flight.
inline const MateProblem kHeadGold = {"HeadGoldMateIn1",
                                      ". . . . k . . . ."
                                      " . . . . . . . . ."
                                      " . . . . P . . . ."
                                      " . . . . . . . . ."
                                      " . . . . . . . . ."
                                      " . . . . . . . . ."
                                      " . . . . . . . . ."
                                      " . . . . . . . . ."
                                      " . . . . . . . . .",
                                      "G",
                                      true,
                                      1,
                                      "G*52"};

// 3: the bishop drop on 3三 leaves the king only 2一 (an interposition on 2二 is taken with
// mate); the bishop then goes to 2二 and must promote to check there, held by the bishop on 1三.
inline const MateProblem kPromotion = {"MateIn3NeedsAPromotion",
                                       ". . . . . . . . k"
                                       " . . . . . . . . s"
                                       " . . . . . . . . B"
                                       " . . . . . . . . ."
                                       " . . . . . . . . ."
                                       " . . . . . . . . ."
                                       " . . . . . . . . ."
                                       " . . . . . . . . ."
                                       " . . . . . . . . .",
                                       "BNP",
                                       true,
                                       3,
                                       "B*33 1121 3322+"};

// 5: the bishop on 1一 promotes on 3三 (held by the promoted silver); after 3二-4一 a rook drop
// mates at once, so the king goes to 3一 or 2一, and a rook drop and a knight drop or a rook
// move finish. Four full-length lines; the two knight finishes leave sente nothing in hand and
// are equal in every count.
inline const MateProblem kMateIn5 = {"MateIn5",
                                     ". . . . . . . . B"
                                     " . . . . . . k . ."
                                     " . . . . . . . l ."
                                     " . . . . . +S . . ."
                                     " . . . . . . P . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . .",
                                     "RN",
                                     true,
                                     5,
                                     "1133+ 3231 R*32 3141 N*53"};

// 7: the bishop drop pulls the king onto 1二, the rook drop drives it to 1三, the silver drop is
// taken, and the rook promotes on 2四 behind the bishop on 3三.
inline const MateProblem kMateIn7 = {"MateIn7",
                                     ". . . . . +N . . k"
                                     " . . . . . . . . B"
                                     " . . . . . . . . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . .",
                                     "RBS",
                                     true,
                                     7,
                                     "B*33 1112 R*22 1213 S*14 1314 2224+"};

// 7: after the gold drop on 3三 the king's replies 2一 and 1二 allow mates in 3, though the
// search stores longer proofs for them; the longest defence is 1三, and the chosen line follows
// it.
inline const MateProblem kMateIn7Choice = {"MateIn7WithAFasterMateAfterTwoReplies",
                                           ". . . . . . . . s"
                                           " . . . . . . . k ."
                                           " . . . . . . . . ."
                                           " . . . . . . . . ."
                                           " . . . . . . . . +B"
                                           " . . . . . . . B ."
                                           " . . . . . . . . ."
                                           " . . . . . . . . ."
                                           " . . . . . . . . .",
                                           "GSP",
                                           true,
                                           7,
                                           "G*33 2213 S*14 1312 1423+ 1221 3332"};

// 1: a pawn on 1三 would mate, which the rules forbid; the bishop from 3四 mates instead (the
// rook on 5三 holds 2三 and 1三, the gold 1一, 2一 and 2二, the rook on 5一 the gold). A bishop
// on 2三 would cut the rook on 5三 off 1三. Gote holds nothing.
inline const MateProblem kNotAPawnDropMate = {"BishopDropWhereAPawnDropWouldBeAPawnDropMate",
                                              ". . . . R . . G ."
                                              " . . . . . . . . k"
                                              " . . . . R . . . ."
                                              " . . . . . . . . ."
                                              " . . . . . . . . ."
                                              " . . . . . . . . ."
                                              " . . . . . . . . ."
                                              " . . . . . . . . ."
                                              " . . . . . . . . .",
                                              "BP",
                                              false,
                                              1,
                                              "B*34"};

// 9: a pawn drop pulls the king out to 1二 and the promoted knight drives it back; the second
// pawn drop on 1二 is no pawn-drop mate (the king escapes to 2一), and the bishop drop and its
// promotion on 3二, held by the promoted knight, finish. After 1二-2一 instead the mate comes
// with a pawn left in hand, so the chosen line is the other.
inline const MateProblem kMateIn9 = {"MateIn9",
                                     ". . . . . . . . k"
                                     " . . . . . . . . ."
                                     " . . . . . . . . s"
                                     " . . . . . . . . +N"
                                     " . . . . . . . R ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . ."
                                     " . . . . . . . . .",
                                     "BPP",
                                     true,
                                     9,
                                     "P*12 1112 1423 1211 P*12 1121 B*43 2131 4332+"};

// 5: the lance drop on 1四 checks from two squares away. Every defence on 1二, next to the king,
// and the king's step to 2二 are mated sooner; an interposition on 1三, where no gote piece can
// go, is not futile (the evasion rules leave it out, the futile-interposition test puts it
// back) and lasts to the fifth ply: a rook drop on 3一 and its promotion on 2一. Of the seven
// kinds gote can interpose, the pawn comes first in the choice.
inline const MateProblem kUsefulInterposition = {"OnlyDefenceIsAnInterpositionThatIsNotFutile",
                                                 ". . . . . . . . k"
                                                 " . . . . . . . . ."
                                                 " . . . . . B . . ."
                                                 " . . . . . +P . . ."
                                                 " . . . . . . . . ."
                                                 " . . . . . . . . ."
                                                 " . . . . . . . . ."
                                                 " . . . . . . . . ."
                                                 " . . . . . . . . .",
                                                 "RL",
                                                 true,
                                                 5,
                                                 "L*14 p*13 R*31 1112 3121+"};

// No mate: the mate in 7 above without the bishop in hand. The oracle finds no mate within 7
// plies, the solver none within 21.
inline const MateProblem kNoMate = {"NoMateWithoutTheBishop",
                                    ". . . . . +N . . k"
                                    " . . . . . . . . B"
                                    " . . . . . . . . ."
                                    " . . . . . . . . ."
                                    " . . . . . . . . ."
                                    " . . . . . . . . ."
                                    " . . . . . . . . ."
                                    " . . . . . . . . ."
                                    " . . . . . . . . .",
                                    "RS",
                                    true,
                                    0,
                                    ""};

inline const std::vector<MateProblem>& AllProblems() {
    static const std::vector<MateProblem> all = {kHeadGold,         kPromotion,          kMateIn5,
                                                 kMateIn7,          kMateIn7Choice,      kMateIn9,
                                                 kNotAPawnDropMate, kUsefulInterposition};
    return all;
}

}  // namespace matetest
