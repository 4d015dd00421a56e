/*
 * Switches modes in three steps: undo what the old mode set up, store the new value, then arrange
 * the window for the new mode. A mode not named in a switch gets no step there, so the panels and
 * lists stay as they were. The link hooks are called only when set.
 */
#include "app/core/modes.h"

#include "app/core/record.h"

void (*LinkLeaveGameHook)() = nullptr;
void (*LinkEnterGameHook)() = nullptr;

void ChangeMode(GameModeValue& mode, GameModeValue newMode, ModeScreen& screen) {
    const GameModeValue old = mode;
    // Without this, setting the game mode again would run both hooks in the middle of a game.
    if (newMode == old) return;
    // The record list stops marking the moves of an announced mate.
    MateShownFrom = -1;
    // The teaching mode's instructions stay until the next mode writes its own.
    if (old != MODE_TEACH) screen.ShowStatusText("0 ");

    switch (old) {
        case MODE_GAME:
            screen.EnableCloseBox(1);
            if (LinkLeaveGameHook) LinkLeaveGameHook();
            break;
        case MODE_EDIT:
            screen.ClearLeftPanel();
            break;
        case MODE_BOOK_REGISTER:
        case MODE_BOOK_EDIT:
        case MODE_REPLAY:
            // A replay run keeps the button panel standing.
            if (newMode != MODE_AUTOREPLAY) {
                screen.DrawInfoPanel();
                screen.ClearLeftPanel();
            }
            break;
        default:
            break;
    }

    // The leave hook runs with the old value still in `mode`, the enter hook with the new one.
    mode = newMode;

    switch (newMode) {
        case MODE_GAME:
            screen.ShowRecordList(true);
            screen.ShowStatusLines(true);
            if (LinkEnterGameHook) LinkEnterGameHook();
            break;
        case MODE_EDIT:
            screen.ShowRecordList(false);
            screen.ShowStatusLines(false);
            break;
        case MODE_BOOK_REGISTER:
        case MODE_BOOK_EDIT:
            screen.DrawButtonPanel(1);
            screen.ShowRecordList(true);
            screen.ShowStatusLines(true);
            break;
        case MODE_REPLAY:
            screen.DrawButtonPanel(0);
            screen.ShowRecordList(true);
            screen.ShowStatusLines(true);
            break;
        // The record list keeps its state: coming from board edit it stays hidden.
        case MODE_BUSY:
            screen.ShowStatusLines(true);
            break;
        default:
            break;
    }
    screen.RefreshMenus();
}
