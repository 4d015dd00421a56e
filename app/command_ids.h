// Command ids of the game's menu, toolbar, accelerators and pop-up menu: one number for each
// command wherever it is named (menus, toolbar slots, accelerators, update handlers, the frame's
// compact-window message); the recent-file list and the toolbar's own toggle have theirs too.
#pragma once

enum CommandId : int {
    // File and application commands.
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_FILE_MRU_FILE4 = 57619,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_INDEX = 57671,
    ID_VIEW_TOOLBAR = 59392,

    // The frame's compact window (no caption, menu or toolbar).
    ID_VIEW_COMPACT = 36864,

    // Game commands.
    ID_GAME_PLAYERS = 32769,
    ID_GAME_TAKEBACK = 32770,
    ID_BOARD_FLIP = 32771,
    ID_GAME_TEACH = 32773,
    ID_GAME_RESIGN = 32774,
    ID_BOARD_EVEN = 32777,
    ID_TSUME_SETUP = 32778,
    ID_BOARD_EXCHANGE = 32779,
    ID_REPLAY = 32785,
    ID_BOOK_REGISTER = 32787,
    ID_BOOK_EDIT = 32788,
    ID_BOOK_DELETE = 32789,
    ID_BOOK_SAVE = 32790,
    ID_BOOK_SELECT = 32791,
    ID_OPTION_SOUND = 32795,
    ID_BOARD_EDIT = 32796,
    ID_TURN_SENTE = 32797,
    ID_TURN_GOTE = 32798,
    ID_TSUME_SOLVE = 32799,
    ID_GAME_INTERRUPT = 32801,
    ID_LINK_SETTINGS = 32803,
    ID_RECORD_PRINT = 32804,
    ID_RECORD_MEMO = 32808,
    ID_BYOYOMI_SENTE = 32809,
    ID_BYOYOMI_GOTE = 32810,
    ID_LINK_CHAT = 32811,
};
