// When the right-click menu opens, and which of its root entries the game's state greys.
#include "app/core/popup_states.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t H = 0;  // a person
constexpr int32_t C = 1;  // the computer

// Gote is fixed as the side to move, so playerToMove goes into gotePlayer. Sente stays the
// computer: with H passed, a check that read sente's player by mistake would answer as for C, and
// the MODE_GAME rows would fail.
CommandState State(GameModeValue mode, int32_t playerToMove, bool recordHoldsMove = false) {
    CommandState s;
    s.mode = mode;
    s.sideToMove = kGoteToMove;
    s.sentePlayer = C;
    s.gotePlayer = playerToMove;
    s.recordHoldsMove = recordHoldsMove;
    return s;
}

struct RootRow {
    GameModeValue mode;
    int32_t toMove;
    bool record;
    PopupRootStates states;  // game, board, turn, tsume, replay, book
};

TEST(PopupRoot, EntriesAreGreyedByTheModeAndTheSideToMove) {
    // The two idle rows differ only in the record flag, and only the replay entry follows it. The
    // two game rows keep the flag and change the player: with the computer to move, the game and
    // board entries are greyed too.
    const RootRow rows[] = {
        {MODE_IDLE, C, false, {true, true, true, true, false, true}},
        {MODE_IDLE, C, true, {true, true, true, true, true, true}},
        {MODE_GAME, H, true, {true, true, false, false, false, false}},
        {MODE_GAME, C, true, {false, false, false, false, false, false}},
        {MODE_EDIT, H, true, {true, true, true, true, true, true}},
        {MODE_EDIT, H, false, {true, true, true, true, false, true}},
        {MODE_TEACH, H, true, {true, false, false, false, false, false}},
        {MODE_BOOK_REGISTER, H, true, {true, false, false, false, false, true}},
        {MODE_BOOK_EDIT, C, true, {true, false, false, false, false, true}},
        {MODE_REPLAY, H, true, {true, true, true, true, false, true}},
    };
    for (const RootRow& r : rows)
        EXPECT_EQ(PopupRootStatesFor(State(r.mode, r.toMove, r.record)), r.states)
            << "mode " << r.mode << " player to move " << r.toMove << " record " << r.record;
}

TEST(PopupRoot, OpensOnlyWhenTheBoardTakesInput) {
    struct Row {
        GameModeValue mode;
        int32_t toMove;
        bool allowed;
    };
    // During a game the player to move decides: H opens the menu, while C and 4, which is
    // PLAYER_LINK, do not. In idle and teach mode C is no bar.
    const Row rows[] = {
        {MODE_IDLE, C, true},          {MODE_GAME, H, true},   {MODE_GAME, C, false},
        {MODE_GAME, 4, false},         {MODE_EDIT, H, true},   {MODE_TEACH, C, true},
        {MODE_BOOK_REGISTER, C, true}, {MODE_REPLAY, C, true}, {MODE_BUSY, H, false},
        {MODE_AUTOREPLAY, H, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PopupMenuAllowed(State(r.mode, r.toMove)), r.allowed)
            << "mode " << r.mode << " player " << r.toMove;

    // The copies are taken in this declaration, before inputEnabled is cleared, so each state
    // differs from the idle one in a single field.
    CommandState inputOff = State(MODE_IDLE, H), panelBusy = inputOff, dragging = inputOff;
    inputOff.inputEnabled = 0;
    panelBusy.panelIdle = 0;
    dragging.dragActive = 1;
    for (const CommandState& s : {inputOff, panelBusy, dragging}) EXPECT_FALSE(PopupMenuAllowed(s));
}

}  // namespace
