/*
 * Decides from one CommandState whether the right-click menu opens and which root entries are
 * enabled; the two answers are worked out separately, mostly from the mode.
 */
#include "app/core/popup_states.h"

namespace {

// Idle, board editing and replay: the modes in which the position may be set up.
bool SetUpMode(GameModeValue m) {
    return m == MODE_IDLE || m == MODE_EDIT || m == MODE_REPLAY;
}

}  // namespace

bool PopupMenuAllowed(const CommandState& s) {
    if (s.mode == MODE_BUSY || s.mode == MODE_AUTOREPLAY) return false;
    if (s.mode == MODE_GAME && !HumanToMove(s)) return false;
    return BoardInputOpen(s);
}

PopupRootStates PopupRootStatesFor(const CommandState& s) {
    const bool gameHumanTurn = s.mode == MODE_GAME && HumanToMove(s);
    PopupRootStates r;
    r.game = s.mode != MODE_GAME || gameHumanTurn;
    r.board = SetUpMode(s.mode) || gameHumanTurn;
    r.turn = SetUpMode(s.mode);
    r.tsume = SetUpMode(s.mode);
    // MODE_REPLAY is left out here, unlike in SetUpMode, and a record without a move greys the
    // entry too.
    r.replay = (s.mode == MODE_IDLE || s.mode == MODE_EDIT) && s.recordHoldsMove;
    r.book = SetUpMode(s.mode) || s.mode == MODE_BOOK_REGISTER || s.mode == MODE_BOOK_EDIT;
    return r;
}
