// The computer's move in a game: the choice of app/core/move_choice.h, with the opening book
// reached through its hooks and the wait for the voice of the move before.
#include "app/core/move_choice.h"
#include "app/game_hooks.h"
#include "app/game_state.h"
#include "app/view.h"
#include "app/voice.h"
#include "rules/position.h"

namespace {

class ViewMoveChoiceHost : public MoveChoiceHost {
public:
    int BookTreeMove(Move* out) override {
        return GetBookTreeMoveHook ? GetBookTreeMoveHook(out) : 0;
    }
    void LearnBookMove(const Move* m) override {
        if (LearnBookMoveHook) LearnBookMoveHook(m);
    }
    void WaitForVoiceEnd() override { ::WaitForVoiceEnd(); }
};

}  // namespace

CpuMoveResult* CSumrekaiView::GetComputerMove() {
    ViewMoveChoiceHost host;
    ChooseComputerMove(SideToMove == kSenteToMove ? SentePlayer : GotePlayer, host);
    return &CpuMove;
}
