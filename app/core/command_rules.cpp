/*
 * Answers, from a snapshot of the game's state and without changing it, whether a command may be
 * used. The gate functions and the rows are separate answers: RuleCommand maps an id to its row
 * and never consults the gate, so a caller needs both. Rows build on one another: a change to
 * FileCommandEnabled also reaches open, save, print and exit, and one to BoardExchangeEnabled
 * reaches the flip.
 */
#include "app/core/command_rules.h"

#include "app/command_ids.h"

// ---------------------------------------------------------------------------------------------
// The gate.

bool PassesShutGate(int id) {
    // Passing here does not enable a command that has a row: the chat passes, yet LinkChatEnabled
    // still refuses it outside MODE_GAME. The help, the about box and the compact window have no
    // row in RuleCommand and come back unruled.
    switch (id) {
        case ID_OPTION_SOUND:
        case ID_BYOYOMI_SENTE:
        case ID_BYOYOMI_GOTE:
        case ID_LINK_CHAT:
        case ID_HELP_INDEX:
        case ID_APP_ABOUT:
        case ID_VIEW_COMPACT:
            return true;
        default:
            return false;
    }
}

bool BoardInputOpen(const CommandState& s) {
    // The flags differ in sense: the first two open the gate when non-zero, the drag flag when
    // zero.
    return s.inputEnabled != 0 && s.panelIdle != 0 && s.dragActive == 0;
}

bool CommandGateOpen(int id, const CommandState& s) {
    return BoardInputOpen(s) || PassesShutGate(id);
}

// ---------------------------------------------------------------------------------------------
// The game menu.

bool GamePlayersEnabled(const CommandState& s) {
    // A list of allowed modes: one added to the enum stays refused until it is named here.
    switch (s.mode) {
        case MODE_IDLE:
        case MODE_EDIT:
        case MODE_BOOK_REGISTER:
        case MODE_BOOK_EDIT:
        case MODE_REPLAY:
            return true;
        case MODE_GAME:
            return HumanToMove(s);
        default:
            return false;
    }
}

bool GameTakebackEnabled(const CommandState& s) {
    // HumanToMove already rules out a link player on the move, so only the other side is left to
    // test. With sente to move, sentePlayer 0 and gotePlayer 4, the human test passes and the last
    // one refuses.
    return s.mode == MODE_GAME && s.takeBackAllowed != 0 && s.moveNumber >= 2 && HumanToMove(s) &&
           !IsLinkPlayer(PlayerNotToMove(s));
}

bool HumanTurnCommandEnabled(const CommandState& s) {
    return s.mode == MODE_GAME && HumanToMove(s);
}

bool GameTeachEnabled(const CommandState& s) {
    // One move is enough here, so at moveNumber 1 teaching can be enabled while the take-back is
    // still refused.
    return s.mode == MODE_GAME && s.bookLearning != 0 && s.moveNumber >= 1 && HumanToMove(s) &&
           !IsLinkPlayer(PlayerNotToMove(s));
}

// ---------------------------------------------------------------------------------------------
// The board and mate-problem menus and the replay.

bool BoardSetupCommandEnabled(const CommandState& s) {
    return s.mode == MODE_IDLE || s.mode == MODE_EDIT || s.mode == MODE_REPLAY;
}

bool BoardExchangeEnabled(const CommandState& s) {
    return s.mode == MODE_IDLE || s.mode == MODE_EDIT;
}

bool BoardFlipEnabled(const CommandState& s) {
    return BoardExchangeEnabled(s) || (s.mode == MODE_GAME && HumanToMove(s));
}

bool ReplayEnabled(const CommandState& s) {
    return (s.mode == MODE_IDLE || s.mode == MODE_EDIT) && s.recordHoldsMove;
}

bool AppExitEnabled(const CommandState& s) {
    // FileCommandEnabled refuses MODE_GAME outright; the second half lets the exit back in on a
    // human's turn only.
    return FileCommandEnabled(s) || (s.mode == MODE_GAME && HumanToMove(s));
}

// ---------------------------------------------------------------------------------------------
// The file menu.

bool FileCommandEnabled(const CommandState& s) {
    // A list of refused modes, the reverse of GamePlayersEnabled: a mode added to the enum is
    // enabled here, and in the rows built on this one, until it is excluded.
    return s.mode != MODE_GAME && s.mode != MODE_BUSY && s.mode != MODE_AUTOREPLAY;
}

bool FileOpenEnabled(const CommandState& s) {
    return FileCommandEnabled(s) && s.mode != MODE_TEACH && s.mode != MODE_BOOK_EDIT;
}

bool RecordCommandEnabled(const CommandState& s) {
    return FileCommandEnabled(s) && s.recordHoldsMove;
}

// ---------------------------------------------------------------------------------------------
// The book menu.

bool BookCommandEnabled(const CommandState& s) {
    return s.mode == MODE_IDLE || s.mode == MODE_EDIT || s.mode == MODE_BOOK_REGISTER ||
           s.mode == MODE_BOOK_EDIT || s.mode == MODE_REPLAY;
}

// ---------------------------------------------------------------------------------------------
// Link play.

bool LinkSettingsEnabled(const CommandState& s) {
    // No turn is tested, so in MODE_GAME the settings stay enabled by this row while the opponent
    // is to move.
    return s.mode != MODE_BUSY && s.mode != MODE_AUTOREPLAY;
}

bool LinkChatEnabled(const CommandState& s) {
    return s.mode == MODE_GAME && s.linkPortOpen;
}

// ---------------------------------------------------------------------------------------------
// Every row together.

CommandRuling RuleCommand(int id, const CommandState& s) {
    // Leaves `check` empty, which is different from false: the row then says nothing about a check
    // mark.
    const auto enabled = [](bool on) {
        CommandRuling r;
        r.ruled = true;
        r.enabled = on;
        return r;
    };
    const auto switched = [](bool checked) {
        CommandRuling r;
        r.ruled = true;
        r.enabled = true;
        r.check = checked;
        return r;
    };
    // The recent files open as the open command does.
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4) return enabled(FileOpenEnabled(s));
    switch (id) {
        // The file menu.
        case ID_FILE_NEW:
        case ID_FILE_PRINT:
        case ID_FILE_PRINT_PREVIEW:
        case ID_FILE_PRINT_SETUP:
            return enabled(FileCommandEnabled(s));
        case ID_FILE_OPEN:
            return enabled(FileOpenEnabled(s));
        case ID_FILE_SAVE:
        case ID_FILE_SAVE_AS:
        case ID_RECORD_MEMO:
        case ID_RECORD_PRINT:
            return enabled(RecordCommandEnabled(s));
        case ID_APP_EXIT:
            return enabled(AppExitEnabled(s));

        // The game menu.
        case ID_GAME_TAKEBACK:
            return enabled(GameTakebackEnabled(s));
        case ID_GAME_INTERRUPT:
        case ID_GAME_RESIGN:
            return enabled(HumanTurnCommandEnabled(s));
        case ID_GAME_PLAYERS:
            return enabled(GamePlayersEnabled(s));
        case ID_GAME_TEACH:
            return enabled(GameTeachEnabled(s));

        // The board and mate-problem menus, the replay.
        case ID_BOARD_EDIT:
        case ID_BOARD_EVEN:
        case ID_TSUME_SETUP:
        case ID_TSUME_SOLVE:
            return enabled(BoardSetupCommandEnabled(s));
        case ID_TURN_SENTE:
        case ID_TURN_GOTE: {
            CommandRuling r = enabled(BoardSetupCommandEnabled(s));
            // Compares two truths, so exactly one of the pair is checked. With gote to move,
            // ID_TURN_GOTE gives false == false, checked, and ID_TURN_SENTE gives false == true,
            // unchecked. The mark is set even when the row is disabled.
            r.check = (s.sideToMove == kSenteToMove) == (id == ID_TURN_SENTE);
            return r;
        }
        case ID_BOARD_EXCHANGE:
            return enabled(BoardExchangeEnabled(s));
        case ID_BOARD_FLIP:
            return enabled(BoardFlipEnabled(s));
        case ID_REPLAY:
            return enabled(ReplayEnabled(s));

        // The book menu.
        case ID_BOOK_REGISTER:
        case ID_BOOK_EDIT:
        case ID_BOOK_DELETE:
        case ID_BOOK_SAVE:
        case ID_BOOK_SELECT:
            return enabled(BookCommandEnabled(s));

        // The options.
        case ID_OPTION_SOUND: {
            CommandRuling r = enabled(true);
            // Both texts are literals, so the pointer outlives the returned ruling. Any value but
            // 1 shows the voice as off.
            r.text = s.sound == 1 ? "音声あり(&S)" : "音声なし(&S)";
            return r;
        }
        case ID_BYOYOMI_SENTE:
            return switched(s.senteByoyomi == 1);
        case ID_BYOYOMI_GOTE:
            return switched(s.goteByoyomi == 1);

        // Link play.
        case ID_LINK_SETTINGS:
            return enabled(LinkSettingsEnabled(s));
        case ID_LINK_CHAT:
            return enabled(LinkChatEnabled(s));

        default:
            // `ruled` stays false, which tells a command without a row from one that its row
            // disables.
            return {};
    }
}
