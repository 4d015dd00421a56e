// The application's modes (GameMode): what the mouse does, which commands are enabled, which
// panel stands at the right. Only CSumrekaiView::SetMode changes the mode.
#pragma once

enum GameModeValue : int {
    MODE_IDLE = 0,
    MODE_GAME = 1,
    MODE_EDIT = 2,
    MODE_TEACH = 3,
    MODE_BOOK_REGISTER = 4,
    MODE_BOOK_EDIT = 5,
    MODE_REPLAY = 6,
    MODE_BUSY = 7,
    MODE_AUTOREPLAY = 8,
};
