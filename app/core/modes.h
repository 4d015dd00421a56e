// Changing the application mode (GameMode, app/game_state.h: what the mouse does, which
// commands are enabled, which panel stands at the right and whether the record list and the
// status lines show), with the side effects of leaving the old mode and entering the new one.
// The view's SetMode is the one caller.
//
// The modes: 0 idle, 1 game, 2 board edit, 3 teach, 4 book register, 5 book edit, 6 replay,
// 7 busy, 8 automatic replay.
//
// Leaving the game mode with the serial port open tells the link partner and closes the port
// and the chat window; entering it with the port open opens the chat window. Those steps are the
// link's: it sets the two hooks below (null while no link code is present).
#pragma once
#include <string_view>

#include "app/core/game_modes.h"

// The link's steps: on leaving the game mode ("%CHUDAN" to the partner when the port is open,
// the port closed, the chat window destroyed) and on entering it (the chat window opened when
// the port is open and it does not exist).
extern void (*LinkLeaveGameHook)();
extern void (*LinkEnterGameHook)();

// What a change of mode does to the window; the view implements it.
class ModeScreen {
public:
    virtual ~ModeScreen() = default;
    virtual void ShowStatusText(std::string_view utf8Text) = 0;
    virtual void EnableCloseBox(int enable) = 0;
    // Restores the lower left panel (the piece box of board editing goes).
    virtual void ClearLeftPanel() = 0;
    virtual void DrawInfoPanel() = 0;
    // The button panel, whole (0) or with only its first row (1).
    virtual void DrawButtonPanel(int firstRowOnly) = 0;
    // Shows (without activating) or hides the record list, and the three status lines.
    virtual void ShowRecordList(bool show) = 0;
    virtual void ShowStatusLines(bool show) = 0;
    // Menu and toolbar states now.
    virtual void RefreshMenus() = 0;
};

// Sets `mode` (GameMode) to `newMode` with the side effects of leaving the old mode and entering
// the new one; nothing at all happens when the mode is already in force. MateShownFrom goes
// back to -1.
void ChangeMode(GameModeValue& mode, GameModeValue newMode, ModeScreen& screen);
