// The command gate and the game menu's rows.
#include "app/core/command_rules.h"

#include <gtest/gtest.h>

#include "app/command_ids.h"

namespace {

constexpr SideWord S = kSenteToMove;
constexpr SideWord G = kGoteToMove;

TEST(CommandGate, ShutGateKeepsOnlyTheOptionAndInformationCommands) {
    CommandState shut;
    shut.inputEnabled = 0;
    CommandState open;
    const int passing[] = {ID_OPTION_SOUND, ID_BYOYOMI_SENTE, ID_BYOYOMI_GOTE, ID_LINK_CHAT,
                           ID_HELP_INDEX,   ID_APP_ABOUT,     ID_VIEW_COMPACT};
    for (int id : passing) {
        EXPECT_TRUE(CommandGateOpen(id, shut)) << id;
        EXPECT_TRUE(CommandGateOpen(id, open)) << id;
    }
    // View, document, frame and application commands alike.
    const int held[] = {ID_GAME_PLAYERS,  ID_GAME_TAKEBACK,  ID_GAME_RESIGN, ID_GAME_INTERRUPT,
                        ID_GAME_TEACH,    ID_BOARD_FLIP,     ID_BOARD_EVEN,  ID_TURN_SENTE,
                        ID_TSUME_SOLVE,   ID_REPLAY,         ID_BOOK_SELECT, ID_FILE_OPEN,
                        ID_FILE_SAVE,     ID_FILE_MRU_FILE1, ID_APP_EXIT,    ID_VIEW_TOOLBAR,
                        ID_LINK_SETTINGS, ID_RECORD_MEMO,    ID_FILE_NEW,    0};
    for (int id : held) {
        EXPECT_FALSE(CommandGateOpen(id, shut)) << id;
        EXPECT_TRUE(CommandGateOpen(id, open)) << id;
    }
}

struct PlayersRow {
    GameModeValue mode;
    SideWord side;
    int32_t sente, gote;
    bool enabled;
};

TEST(GameMenuRows, PlayersCommand) {
    const PlayersRow rows[] = {
        {MODE_IDLE, S, 1, 1, true},          {MODE_EDIT, G, 1, 1, true},
        {MODE_BOOK_REGISTER, S, 1, 1, true}, {MODE_BOOK_EDIT, S, 1, 1, true},
        {MODE_REPLAY, S, 1, 1, true},        {MODE_TEACH, S, 0, 1, false},
        {MODE_BUSY, S, 0, 1, false},         {MODE_AUTOREPLAY, S, 0, 1, false},
        {MODE_GAME, S, 0, 1, true},          {MODE_GAME, G, 0, 1, false},
        {MODE_GAME, G, 1, 0, true},          {MODE_GAME, S, 4, 0, false},
        {MODE_GAME, S, 3, 0, false},         {MODE_GAME, S, 7, 1, true},  // out of range: a person
        {MODE_GAME, G, 0, -1, true},
    };
    for (const auto& r : rows) {
        CommandState s;
        s.mode = r.mode;
        s.sideToMove = r.side;
        s.sentePlayer = r.sente;
        s.gotePlayer = r.gote;
        EXPECT_EQ(r.enabled, GamePlayersEnabled(s))
            << "mode " << r.mode << " side " << r.side << " players " << r.sente << "/" << r.gote;
    }
}

struct TakebackRow {
    GameModeValue mode;
    SideWord side;
    int32_t sente, gote;
    int32_t moves;
    int allowed;
    bool takeback;   // 32770
    bool humanTurn;  // 32801, 32774
};

TEST(GameMenuRows, TakebackInterruptAndResign) {
    const TakebackRow rows[] = {
        {MODE_GAME, S, 0, 1, 2, 1, true, true},
        {MODE_GAME, S, 0, 1, 1, 1, false, true},  // fewer than two moves
        {MODE_GAME, S, 0, 1, 9, 0, false, true},  // not allowed after a byoyomi take-back
        {MODE_GAME, S, 0, 4, 9, 1, false, true},  // against the link partner
        {MODE_GAME, G, 4, 0, 9, 1, false, true},
        {MODE_GAME, S, 0, 0, 9, 1, true, true},    // two persons
        {MODE_GAME, G, 0, 2, 9, 1, false, false},  // the computer thinks
        {MODE_GAME, S, 4, 0, 9, 1, false, false},  // the partner's turn
        {MODE_GAME, S, 9, 1, 9, 1, true, true},    // out of range: a person
        {MODE_IDLE, S, 0, 1, 9, 1, false, false},
        {MODE_TEACH, S, 0, 1, 9, 1, false, false},
        {MODE_REPLAY, S, 0, 1, 9, 1, false, false},
    };
    for (const auto& r : rows) {
        CommandState s;
        s.mode = r.mode;
        s.sideToMove = r.side;
        s.sentePlayer = r.sente;
        s.gotePlayer = r.gote;
        s.moveNumber = r.moves;
        s.takeBackAllowed = r.allowed;
        EXPECT_EQ(r.takeback, GameTakebackEnabled(s))
            << "mode " << r.mode << " side " << r.side << " players " << r.sente << "/" << r.gote
            << " moves " << r.moves << " allowed " << r.allowed;
        EXPECT_EQ(r.humanTurn, HumanTurnCommandEnabled(s))
            << "mode " << r.mode << " side " << r.side << " players " << r.sente << "/" << r.gote;
    }
}

}  // namespace
