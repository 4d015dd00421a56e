#include "app/core/command_rules.h"

#include "app/command_ids.h"

// ---------------------------------------------------------------------------------------------
// The gate.

bool PassesShutGate(int id) {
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

bool CommandGateOpen(int id, const CommandState& s) {
    return s.inputEnabled != 0 || PassesShutGate(id);
}

// ---------------------------------------------------------------------------------------------
// The game menu.

bool GamePlayersEnabled(const CommandState& s) {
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
    return s.mode == MODE_GAME && s.takeBackAllowed != 0 && s.moveNumber >= 2 && HumanToMove(s) &&
           !IsLinkPlayer(PlayerNotToMove(s));
}

bool HumanTurnCommandEnabled(const CommandState& s) {
    return s.mode == MODE_GAME && HumanToMove(s);
}

// ---------------------------------------------------------------------------------------------
// The file menu.

bool FileCommandEnabled(const CommandState& s) {
    return s.mode != MODE_GAME && s.mode != MODE_BUSY && s.mode != MODE_AUTOREPLAY;
}

bool FileOpenEnabled(const CommandState& s) {
    return FileCommandEnabled(s) && s.mode != MODE_TEACH && s.mode != MODE_BOOK_EDIT;
}

bool RecordCommandEnabled(const CommandState& s) {
    return FileCommandEnabled(s) && s.recordHoldsMove;
}

// ---------------------------------------------------------------------------------------------
// Link play.

bool LinkSettingsEnabled(const CommandState& s) {
    return s.mode != MODE_BUSY && s.mode != MODE_AUTOREPLAY;
}

bool LinkChatEnabled(const CommandState& s) {
    return s.mode == MODE_GAME && s.linkPortOpen;
}
