// The view's commands and update handlers. Each part of the game adds its commands here, in
// the order of the menu.
#include "app/command_ids.h"
#include "app/view.h"

void CSumrekaiView::BuildMessageMap() {
    // The board menu's position commands.
    messageMap_.On(ID_BOARD_FLIP, [this] { OnBoardFlip(); });
    messageMap_.OnUpdate(ID_BOARD_FLIP, [this](CCmdUI& ui) { OnUpdateBoardFlip(ui); });
    messageMap_.On(ID_BOARD_EVEN, [this] { OnBoardEven(); });
    messageMap_.OnUpdate(ID_BOARD_EVEN, [this](CCmdUI& ui) { OnUpdateBoardSetupCommand(ui); });
    messageMap_.On(ID_BOARD_EXCHANGE, [this] { OnBoardExchange(); });
    messageMap_.OnUpdate(ID_BOARD_EXCHANGE, [this](CCmdUI& ui) { OnUpdateBoardExchange(ui); });
    messageMap_.On(ID_TSUME_SETUP, [this] { OnTsumeSetup(); });
    messageMap_.OnUpdate(ID_TSUME_SETUP, [this](CCmdUI& ui) { OnUpdateBoardSetupCommand(ui); });
}
