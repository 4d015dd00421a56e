// The command gate and the rows of every command.
#include "app/core/command_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_ids.h"

namespace {

constexpr SideWord S = kSenteToMove;
constexpr SideWord G = kGoteToMove;

// Each reason shuts the gate alone: input switched off, a panel button's action running, a
// piece being dragged.
std::vector<CommandState> ShutStates() {
    CommandState inputOff, panelBusy, dragging;
    inputOff.inputEnabled = 0;
    panelBusy.panelIdle = 0;
    dragging.dragActive = 1;
    return {inputOff, panelBusy, dragging};
}

TEST(CommandGate, ShutGateKeepsOnlyTheOptionAndInformationCommands) {
    CommandState open;
    EXPECT_TRUE(BoardInputOpen(open));
    const int passing[] = {ID_OPTION_SOUND, ID_BYOYOMI_SENTE, ID_BYOYOMI_GOTE, ID_LINK_CHAT,
                           ID_HELP_INDEX,   ID_APP_ABOUT,     ID_VIEW_COMPACT};
    // View, document, frame and application commands alike.
    const int held[] = {ID_GAME_PLAYERS,  ID_GAME_TAKEBACK,  ID_GAME_RESIGN, ID_GAME_INTERRUPT,
                        ID_GAME_TEACH,    ID_BOARD_FLIP,     ID_BOARD_EVEN,  ID_TURN_SENTE,
                        ID_TSUME_SOLVE,   ID_REPLAY,         ID_BOOK_SELECT, ID_FILE_OPEN,
                        ID_FILE_SAVE,     ID_FILE_MRU_FILE1, ID_APP_EXIT,    ID_VIEW_TOOLBAR,
                        ID_LINK_SETTINGS, ID_RECORD_MEMO,    ID_FILE_NEW,    0};
    for (int id : passing) EXPECT_TRUE(CommandGateOpen(id, open)) << id;
    for (int id : held) EXPECT_TRUE(CommandGateOpen(id, open)) << id;
    int reason = 0;
    for (const CommandState& shut : ShutStates()) {
        SCOPED_TRACE(testing::Message() << "shut by reason " << reason++);
        EXPECT_FALSE(BoardInputOpen(shut));
        for (int id : passing) EXPECT_TRUE(CommandGateOpen(id, shut)) << id;
        for (int id : held) EXPECT_FALSE(CommandGateOpen(id, shut)) << id;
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

// ---------------------------------------------------------------------------------------------
// Every row over the whole state space. The table below is the command table of the game, with
// the rows that were mended: the new document's, opening's and the recent files' (not while a
// book line or a teaching move has its place in the record).

// Modes as a set.
constexpr unsigned Modes(std::initializer_list<int> modes) {
    unsigned m = 0;
    for (int x : modes) m |= 1u << x;
    return m;
}
constexpr unsigned kAllModes = Modes({0, 1, 2, 3, 4, 5, 6, 7, 8});
constexpr unsigned kNotGameBusyOrRun = Modes({0, 2, 3, 4, 5, 6});

// What mode 1 asks beyond the mode, when a row is enabled in a game at all.
struct InGame {
    bool on = false;
    bool humanToMove = false;
    int minMoves = 0;
    bool takeBack = false;  // TakeBackAllowed nonzero
    bool learning = false;  // BookLearning nonzero
    bool opponentNotLink = false;
    bool portOpen = false;
};
constexpr InGame kNotInGame{};
constexpr InGame kHumanToMove{true, true};

enum class Mark { None, SenteToMove, GoteToMove, SenteByoyomi, GoteByoyomi };

struct Row {
    int id;
    unsigned modes;  // enabled in these modes (but mode 1, which `game` decides)
    InGame game;
    bool needsRecord = false;
    Mark mark = Mark::None;
    bool soundText = false;
};

const Row kRows[] = {
    // File menu and exit.
    {ID_FILE_NEW, kNotGameBusyOrRun, kNotInGame},
    {ID_FILE_OPEN, Modes({0, 2, 4, 6}), kNotInGame},
    {ID_FILE_MRU_FILE1, Modes({0, 2, 4, 6}), kNotInGame},
    {ID_FILE_MRU_FILE1 + 1, Modes({0, 2, 4, 6}), kNotInGame},
    {ID_FILE_MRU_FILE1 + 2, Modes({0, 2, 4, 6}), kNotInGame},
    {ID_FILE_MRU_FILE4, Modes({0, 2, 4, 6}), kNotInGame},
    {ID_FILE_SAVE, kNotGameBusyOrRun, kNotInGame, true},
    {ID_FILE_SAVE_AS, kNotGameBusyOrRun, kNotInGame, true},
    {ID_RECORD_MEMO, kNotGameBusyOrRun, kNotInGame, true},
    {ID_RECORD_PRINT, kNotGameBusyOrRun, kNotInGame, true},
    {ID_FILE_PRINT, kNotGameBusyOrRun, kNotInGame},
    {ID_FILE_PRINT_PREVIEW, kNotGameBusyOrRun, kNotInGame},
    {ID_FILE_PRINT_SETUP, kNotGameBusyOrRun, kNotInGame},
    {ID_APP_EXIT, kNotGameBusyOrRun, kHumanToMove},
    // Game menu.
    {ID_GAME_TAKEBACK, 0, {true, true, 2, true, false, true}},
    {ID_GAME_INTERRUPT, 0, kHumanToMove},
    {ID_GAME_RESIGN, 0, kHumanToMove},
    {ID_GAME_PLAYERS, Modes({0, 2, 4, 5, 6}), kHumanToMove},
    {ID_GAME_TEACH, 0, {true, true, 1, false, true, true}},
    // Board and mate-problem menus, replay.
    {ID_BOARD_EDIT, Modes({0, 2, 6}), kNotInGame},
    {ID_TURN_SENTE, Modes({0, 2, 6}), kNotInGame, false, Mark::SenteToMove},
    {ID_TURN_GOTE, Modes({0, 2, 6}), kNotInGame, false, Mark::GoteToMove},
    {ID_BOARD_EVEN, Modes({0, 2, 6}), kNotInGame},
    {ID_BOARD_FLIP, Modes({0, 2}), kHumanToMove},
    {ID_BOARD_EXCHANGE, Modes({0, 2}), kNotInGame},
    {ID_TSUME_SETUP, Modes({0, 2, 6}), kNotInGame},
    {ID_TSUME_SOLVE, Modes({0, 2, 6}), kNotInGame},
    {ID_REPLAY, Modes({0, 2}), kNotInGame, true},
    // The book menu.
    {ID_BOOK_REGISTER, Modes({0, 2, 4, 5, 6}), kNotInGame},
    {ID_BOOK_EDIT, Modes({0, 2, 4, 5, 6}), kNotInGame},
    {ID_BOOK_DELETE, Modes({0, 2, 4, 5, 6}), kNotInGame},
    {ID_BOOK_SAVE, Modes({0, 2, 4, 5, 6}), kNotInGame},
    {ID_BOOK_SELECT, Modes({0, 2, 4, 5, 6}), kNotInGame},
    // Options.
    {ID_OPTION_SOUND, kAllModes, {true}, false, Mark::None, true},
    {ID_BYOYOMI_SENTE, kAllModes, {true}, false, Mark::SenteByoyomi},
    {ID_BYOYOMI_GOTE, kAllModes, {true}, false, Mark::GoteByoyomi},
    // Link play.
    {ID_LINK_SETTINGS, Modes({0, 2, 3, 4, 5, 6}), {true}},
    {ID_LINK_CHAT, 0, {true, false, 0, false, false, false, true}},
};

bool ExpectedEnabled(const Row& r, const CommandState& s) {
    const int mover = s.sideToMove == kSenteToMove ? s.sentePlayer : s.gotePlayer;
    const int other = s.sideToMove == kSenteToMove ? s.gotePlayer : s.sentePlayer;
    bool on;
    if (s.mode == MODE_GAME) {
        const InGame& g = r.game;
        on = g.on && (!g.humanToMove || mover == 0) && s.moveNumber >= g.minMoves &&
             (!g.takeBack || s.takeBackAllowed != 0) && (!g.learning || s.bookLearning != 0) &&
             (!g.opponentNotLink || other != 4) && (!g.portOpen || s.linkPortOpen);
    } else {
        on = (r.modes >> s.mode) & 1u;
    }
    return on && (!r.needsRecord || s.recordHoldsMove);
}

std::optional<bool> ExpectedMark(const Row& r, const CommandState& s) {
    switch (r.mark) {
        case Mark::SenteToMove:
            return s.sideToMove == kSenteToMove;
        case Mark::GoteToMove:
            return s.sideToMove == kGoteToMove;
        case Mark::SenteByoyomi:
            return s.senteByoyomi == 1;
        case Mark::GoteByoyomi:
            return s.goteByoyomi == 1;
        case Mark::None:
            break;
    }
    return std::nullopt;
}

std::string Describe(int id, const CommandState& s) {
    std::ostringstream o;
    o << "command " << id << ": mode " << s.mode << ", " << (s.sideToMove == S ? "sente" : "gote")
      << " to move, players " << s.sentePlayer << "/" << s.gotePlayer << ", moves " << s.moveNumber
      << ", take-back " << s.takeBackAllowed << ", learning " << s.bookLearning << ", record "
      << s.recordHoldsMove << ", port " << s.linkPortOpen << ", sound " << s.sound << ", byoyomi "
      << s.senteByoyomi << "/" << s.goteByoyomi << ", input " << s.inputEnabled << ", panel idle "
      << s.panelIdle << ", drag " << s.dragActive;
    return o.str();
}

// Calls `visit` with every state: each mode; person, computer or partner on either side with
// either to move; 0, 1 and 2 moves; every flag the rows read, on and off; the gate open, and
// shut by each of its reasons (board input off, a panel button's action running, a drag).
template <typename Visit>
void ForEveryState(Visit visit) {
    const int32_t players[] = {0, 2, 4};
    for (int mode = 0; mode <= 8; ++mode)
        for (SideWord side : {S, G})
            for (int32_t sente : players)
                for (int32_t gote : players)
                    for (int moves = 0; moves <= 2; ++moves)
                        for (unsigned flags = 0; flags < 128; ++flags)
                            for (int gate = 0; gate < 4; ++gate) {
                                CommandState s;
                                s.mode = GameModeValue(mode);
                                s.sideToMove = side;
                                s.sentePlayer = sente;
                                s.gotePlayer = gote;
                                s.moveNumber = moves;
                                s.takeBackAllowed = flags & 1;
                                s.bookLearning = (flags >> 1) & 1;
                                s.recordHoldsMove = (flags >> 2) & 1;
                                s.linkPortOpen = (flags >> 3) & 1;
                                s.sound = (flags >> 4) & 1;
                                s.senteByoyomi = uint16_t((flags >> 5) & 1);
                                s.goteByoyomi = uint16_t((flags >> 6) & 1);
                                s.inputEnabled = gate != 1;
                                s.panelIdle = gate != 2;
                                s.dragActive = gate == 3;
                                visit(s);
                            }
}

TEST(CommandTable, EveryRowOverEveryState) {
    int mismatches = 0;
    ForEveryState([&](const CommandState& s) {
        for (const Row& r : kRows) {
            const CommandRuling got = RuleCommand(r.id, s);
            // The frame asks the gate first: while it is shut only the options and the chat
            // pass it.
            const bool shut = s.inputEnabled == 0 || s.panelIdle == 0 || s.dragActive != 0;
            const bool gate = !shut || r.id == ID_OPTION_SOUND || r.id == ID_BYOYOMI_SENTE ||
                              r.id == ID_BYOYOMI_GOTE || r.id == ID_LINK_CHAT;
            const bool want = gate && ExpectedEnabled(r, s);
            const bool have = CommandGateOpen(r.id, s) && got.ruled && got.enabled;
            const std::optional<bool> mark = ExpectedMark(r, s);
            const std::string text =
                r.soundText ? (s.sound == 1 ? "音声あり(&S)" : "音声なし(&S)") : "";
            const bool ok = got.ruled && want == have && got.check == mark &&
                            text == (got.text ? got.text : "");
            if (!ok && ++mismatches <= 20)
                ADD_FAILURE() << Describe(r.id, s) << ": enabled " << have << " (want " << want
                              << "), check " << (got.check ? int(*got.check) : -1) << " (want "
                              << (mark ? int(*mark) : -1) << "), text "
                              << (got.text ? got.text : "none");
        }
    });
    EXPECT_EQ(mismatches, 0);
}

// Help, about, the compact window and the toolbar switch have no row (they are always available
// where the gate lets them).
TEST(CommandTable, CommandsWithoutARowAreNotRuled) {
    CommandState s;
    for (int id :
         {int(ID_HELP_INDEX), int(ID_APP_ABOUT), int(ID_VIEW_COMPACT), int(ID_VIEW_TOOLBAR), 0})
        EXPECT_FALSE(RuleCommand(id, s).ruled) << id;
}

}  // namespace
