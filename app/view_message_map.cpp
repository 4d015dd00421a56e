// The view's commands and update handlers, in the order of the menu.
#include "app/command_ids.h"
#include "app/link_hooks.h"
#include "app/view.h"

// Fills messageMap_ with two kinds of entry keyed by command id: On binds the action, and OnUpdate
// binds a handler that is given the command's CCmdUI. Commands that follow the same enabling rule
// share one update handler. The constructor calls this, so LinkViewCommandsHook must be set before
// the view is built or the link commands are not added. The lambdas capture this, so the map must
// not be used after the view is gone.
void CSumrekaiView::BuildMessageMap() {
    // The file menu.
    messageMap_.OnUpdate(ID_FILE_NEW, [this](CCmdUI& ui) { OnUpdateFileNew(ui); });
    // Open is bound here to an update handler only, like New, Save and Save As; this function
    // gives them no action.
    messageMap_.OnUpdate(ID_FILE_OPEN, [this](CCmdUI& ui) { OnUpdateFileCommand(ui); });
    // OnUpdateFileCommand tests the same first and last recent-file ids, so these entries follow
    // the rule of Open. Widening the range here needs the same change there.
    messageMap_.OnUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4,
                              [this](CCmdUI& ui) { OnUpdateFileCommand(ui); });
    // Save, Save As, the comment and the record's printing share OnUpdateRecordCommand, so a
    // change to its rule reaches all four.
    messageMap_.OnUpdate(ID_FILE_SAVE, [this](CCmdUI& ui) { OnUpdateRecordCommand(ui); });
    messageMap_.OnUpdate(ID_FILE_SAVE_AS, [this](CCmdUI& ui) { OnUpdateRecordCommand(ui); });
    // OnRecordMemo marks the document modified when the comment was changed.
    messageMap_.On(ID_RECORD_MEMO, [this] { OnRecordMemo(); });
    messageMap_.OnUpdate(ID_RECORD_MEMO, [this](CCmdUI& ui) { OnUpdateRecordCommand(ui); });
    // Printing, which no menu item, button or key sends.
    messageMap_.On(ID_FILE_PRINT, [this] { OnFilePrint(); });
    messageMap_.OnUpdate(ID_FILE_PRINT, [this](CCmdUI& ui) { OnUpdateFilePrint(ui); });
    messageMap_.On(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    // Preview and print setup are neither Open nor a recent file, so OnUpdateFileCommand takes its
    // other branch and applies FileCommandEnabled, the rule New uses.
    messageMap_.OnUpdate(ID_FILE_PRINT_PREVIEW, [this](CCmdUI& ui) { OnUpdateFileCommand(ui); });
    messageMap_.OnUpdate(ID_FILE_PRINT_SETUP, [this](CCmdUI& ui) { OnUpdateFileCommand(ui); });
    messageMap_.On(ID_RECORD_PRINT, [this] { OnRecordPrint(); });
    messageMap_.OnUpdate(ID_RECORD_PRINT, [this](CCmdUI& ui) { OnUpdateRecordCommand(ui); });

    // The game menu.
    messageMap_.On(ID_GAME_TAKEBACK, [this] { OnGameTakeback(); });
    messageMap_.OnUpdate(ID_GAME_TAKEBACK, [this](CCmdUI& ui) { OnUpdateGameTakeback(ui); });
    messageMap_.On(ID_GAME_INTERRUPT, [this] { OnGameInterrupt(); });
    // Interrupt and resign share this handler, so what it decides holds for both.
    messageMap_.OnUpdate(ID_GAME_INTERRUPT, [this](CCmdUI& ui) { OnUpdateHumanTurnCommand(ui); });
    messageMap_.On(ID_GAME_RESIGN, [this] { OnGameResign(); });
    messageMap_.OnUpdate(ID_GAME_RESIGN, [this](CCmdUI& ui) { OnUpdateHumanTurnCommand(ui); });
    messageMap_.On(ID_GAME_PLAYERS, [this] { OnGamePlayers(); });
    messageMap_.OnUpdate(ID_GAME_PLAYERS, [this](CCmdUI& ui) { OnUpdateGamePlayers(ui); });

    messageMap_.On(ID_GAME_TEACH, [this] { OnGameTeach(); });
    messageMap_.OnUpdate(ID_GAME_TEACH, [this](CCmdUI& ui) { OnUpdateGameTeach(ui); });
    // Exit has only its update handler here; no action is bound to it in this function.
    messageMap_.OnUpdate(ID_APP_EXIT, [this](CCmdUI& ui) { OnUpdateAppExit(ui); });

    // The board menu.
    messageMap_.On(ID_BOARD_EDIT, [this] { OnBoardEdit(); });
    // OnUpdateBoardSetupCommand also answers for the even position and for both mate-problem
    // commands, so a change to it affects four commands.
    messageMap_.OnUpdate(ID_BOARD_EDIT, [this](CCmdUI& ui) { OnUpdateBoardSetupCommand(ui); });
    messageMap_.On(ID_TURN_SENTE, [this] { OnTurnSente(); });
    messageMap_.OnUpdate(ID_TURN_SENTE, [this](CCmdUI& ui) { OnUpdateTurnSente(ui); });
    messageMap_.On(ID_TURN_GOTE, [this] { OnTurnGote(); });
    messageMap_.OnUpdate(ID_TURN_GOTE, [this](CCmdUI& ui) { OnUpdateTurnGote(ui); });
    messageMap_.On(ID_BOARD_EVEN, [this] { OnBoardEven(); });
    messageMap_.OnUpdate(ID_BOARD_EVEN, [this](CCmdUI& ui) { OnUpdateBoardSetupCommand(ui); });
    messageMap_.On(ID_BOARD_FLIP, [this] { OnBoardFlip(); });
    messageMap_.OnUpdate(ID_BOARD_FLIP, [this](CCmdUI& ui) { OnUpdateBoardFlip(ui); });
    messageMap_.On(ID_BOARD_EXCHANGE, [this] { OnBoardExchange(); });
    messageMap_.OnUpdate(ID_BOARD_EXCHANGE, [this](CCmdUI& ui) { OnUpdateBoardExchange(ui); });

    // The mate-problem menu and the replay.
    messageMap_.On(ID_TSUME_SETUP, [this] { OnTsumeSetup(); });
    messageMap_.OnUpdate(ID_TSUME_SETUP, [this](CCmdUI& ui) { OnUpdateBoardSetupCommand(ui); });
    messageMap_.On(ID_TSUME_SOLVE, [this] { OnTsumeSolve(); });
    messageMap_.OnUpdate(ID_TSUME_SOLVE, [this](CCmdUI& ui) { OnUpdateBoardSetupCommand(ui); });
    messageMap_.On(ID_REPLAY, [this] { OnReplay(); });
    messageMap_.OnUpdate(ID_REPLAY, [this](CCmdUI& ui) { OnUpdateReplay(ui); });

    // The options.
    messageMap_.On(ID_OPTION_SOUND, [this] { OnOptionSound(); });
    messageMap_.OnUpdate(ID_OPTION_SOUND, [this](CCmdUI& ui) { OnUpdateOptionSound(ui); });
    messageMap_.On(ID_BYOYOMI_SENTE, [this] { OnByoyomiSente(); });
    messageMap_.OnUpdate(ID_BYOYOMI_SENTE, [this](CCmdUI& ui) { OnUpdateByoyomiSente(ui); });
    messageMap_.On(ID_BYOYOMI_GOTE, [this] { OnByoyomiGote(); });
    messageMap_.OnUpdate(ID_BYOYOMI_GOTE, [this](CCmdUI& ui) { OnUpdateByoyomiGote(ui); });

    // The book menu.
    messageMap_.On(ID_BOOK_REGISTER, [this] { OnBookRegister(); });
    messageMap_.On(ID_BOOK_EDIT, [this] { OnBookEdit(); });
    messageMap_.On(ID_BOOK_DELETE, [this] { OnBookDelete(); });
    messageMap_.On(ID_BOOK_SAVE, [this] { OnBookSave(); });
    messageMap_.On(ID_BOOK_SELECT, [this] { OnBookSelect(); });
    // The range goes by number, so the edit, delete and save ids must lie between Register and
    // Select. A book id outside it would get no update handler here, and an unrelated id inside it
    // would get the book's rule.
    messageMap_.OnUpdateRange(ID_BOOK_REGISTER, ID_BOOK_SELECT,
                              [this](CCmdUI& ui) { OnUpdateBookCommand(ui); });

    // Link play's commands, when it is part of the program.
    if (LinkViewCommandsHook) LinkViewCommandsHook(*this, messageMap_);
}
