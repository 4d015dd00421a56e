// The view's commands and update handlers, in the order of the menu.
#include "app/command_ids.h"
#include "app/link_hooks.h"
#include "app/view.h"

void CSumrekaiView::BuildMessageMap() {
    // The file menu.
    messageMap_.OnUpdate(ID_FILE_NEW, [this](CCmdUI& ui) { OnUpdateFileNew(ui); });
    messageMap_.OnUpdate(ID_FILE_OPEN, [this](CCmdUI& ui) { OnUpdateFileCommand(ui); });
    messageMap_.OnUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4,
                              [this](CCmdUI& ui) { OnUpdateFileCommand(ui); });
    messageMap_.OnUpdate(ID_FILE_SAVE, [this](CCmdUI& ui) { OnUpdateRecordCommand(ui); });
    messageMap_.OnUpdate(ID_FILE_SAVE_AS, [this](CCmdUI& ui) { OnUpdateRecordCommand(ui); });
    messageMap_.On(ID_RECORD_MEMO, [this] { OnRecordMemo(); });
    messageMap_.OnUpdate(ID_RECORD_MEMO, [this](CCmdUI& ui) { OnUpdateRecordCommand(ui); });
    // Printing, which no menu item, button or key sends.
    messageMap_.On(ID_FILE_PRINT, [this] { OnFilePrint(); });
    messageMap_.OnUpdate(ID_FILE_PRINT, [this](CCmdUI& ui) { OnUpdateFilePrint(ui); });
    messageMap_.On(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    messageMap_.OnUpdate(ID_FILE_PRINT_PREVIEW, [this](CCmdUI& ui) { OnUpdateFileCommand(ui); });
    messageMap_.OnUpdate(ID_FILE_PRINT_SETUP, [this](CCmdUI& ui) { OnUpdateFileCommand(ui); });
    messageMap_.On(ID_RECORD_PRINT, [this] { OnRecordPrint(); });
    messageMap_.OnUpdate(ID_RECORD_PRINT, [this](CCmdUI& ui) { OnUpdateRecordCommand(ui); });

    // The game menu.
    messageMap_.On(ID_GAME_TAKEBACK, [this] { OnGameTakeback(); });
    messageMap_.OnUpdate(ID_GAME_TAKEBACK, [this](CCmdUI& ui) { OnUpdateGameTakeback(ui); });
    messageMap_.On(ID_GAME_INTERRUPT, [this] { OnGameInterrupt(); });
    messageMap_.OnUpdate(ID_GAME_INTERRUPT, [this](CCmdUI& ui) { OnUpdateHumanTurnCommand(ui); });
    messageMap_.On(ID_GAME_RESIGN, [this] { OnGameResign(); });
    messageMap_.OnUpdate(ID_GAME_RESIGN, [this](CCmdUI& ui) { OnUpdateHumanTurnCommand(ui); });
    messageMap_.On(ID_GAME_PLAYERS, [this] { OnGamePlayers(); });
    messageMap_.OnUpdate(ID_GAME_PLAYERS, [this](CCmdUI& ui) { OnUpdateGamePlayers(ui); });

    // The board menu's position commands.
    messageMap_.On(ID_BOARD_FLIP, [this] { OnBoardFlip(); });
    messageMap_.OnUpdate(ID_BOARD_FLIP, [this](CCmdUI& ui) { OnUpdateBoardFlip(ui); });
    messageMap_.On(ID_BOARD_EVEN, [this] { OnBoardEven(); });
    messageMap_.OnUpdate(ID_BOARD_EVEN, [this](CCmdUI& ui) { OnUpdateBoardSetupCommand(ui); });
    messageMap_.On(ID_BOARD_EXCHANGE, [this] { OnBoardExchange(); });
    messageMap_.OnUpdate(ID_BOARD_EXCHANGE, [this](CCmdUI& ui) { OnUpdateBoardExchange(ui); });
    messageMap_.On(ID_TSUME_SETUP, [this] { OnTsumeSetup(); });
    messageMap_.OnUpdate(ID_TSUME_SETUP, [this](CCmdUI& ui) { OnUpdateBoardSetupCommand(ui); });

    // Link play's commands, when it is part of the program.
    if (LinkViewCommandsHook) LinkViewCommandsHook(*this, messageMap_);
}
