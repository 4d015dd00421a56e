// The computer's move in a game: the choice of app/core/move_choice.h, with the opening book's
// tree and learning, and the wait for the voice of the move before.
#include "app/core/move_choice.h"
#include "app/game_state.h"
#include "app/view.h"
#include "app/voice.h"
#include "book/book_play.h"
#include "rules/position.h"

namespace {

class ViewMoveChoiceHost : public MoveChoiceHost {
public:
    int BookTreeMove(Move* out) override { return GetBookTreeMove(out); }
    void LearnBookMove(const Move* m) override { ::LearnBookMove(m); }
    void WaitForVoiceEnd() override { ::WaitForVoiceEnd(); }
};

}  // namespace

CpuMoveResult* CSumrekaiView::GetComputerMove() {
    ViewMoveChoiceHost host;
    ChooseComputerMove(SideToMove == kSenteToMove ? SentePlayer : GotePlayer, host);
    return &CpuMove;
}
