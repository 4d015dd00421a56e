// A game from its start to its end: the player command, the checks of the start position, the
// turn loop that plays every turn that is not a person's, the take-back, the result and the
// record-full notice.
#include <cstring>

#include "app/command_state.h"
#include "app/core/command_rules.h"
#include "app/core/game_result.h"
#include "app/core/move_choice.h"
#include "app/core/player_types.h"
#include "app/core/record.h"
#include "app/dialogs/players_dlg.h"
#include "app/framework.h"
#include "app/game_hooks.h"
#include "app/game_state.h"
#include "app/view.h"
#include "app/voice.h"
#include "book/book_play.h"
#include "platform/ticks.h"
#include "rules/mate_state.h"
#include "rules/move_rules.h"
#include "rules/position.h"
#include "rules/search.h"

int (*LinkConnectHook)(CSumrekaiView&) = nullptr;
int (*LinkPartnerTurnHook)(CSumrekaiView&, CpuMoveResult*) = nullptr;
void (*LinkSendMoveHook)(const Move*) = nullptr;
void (*LinkSendResignHook)() = nullptr;

namespace {

constexpr int kVoiceResultStart = 41;
constexpr int kVoiceSenteWins = 42;
constexpr int kVoiceGoteWins = 43;
constexpr int kVoiceResultEnd = 44;
constexpr int kComposeNew = 69;
constexpr int kComposePlay = 68;

PlayerType StoredChoice(int choice) {
    return PlayerTypeFromInt(choice).value_or(PLAYER_HUMAN);
}

bool BoardHolds(Piece king) {
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (CurrentPos.board[s] == king) return true;
    return false;
}

// The refusal of a take-back, as the rules refuse a move.
void SpeakRefusal() {
    ComposeVoice(kComposeNew);
    ComposeVoice(kVoiceCannotGoThere);
    ComposeVoice(kComposePlay);
}

// The first evasion of the computer's king. The evasion search works for the gote king, so for
// a sente computer the position is turned around it and the answer turned back.
Move ComputerEvasion() {
    Move m{};
    if (SideToMove == kGoteToMove) {
        FindEvasion(&m);
        return m;
    }
    RotatePosition();
    FindEvasion(&m);
    RotatePosition();
    if (m.from == 0) return m;
    m.from = RotateSquare(m.from);
    m.to = RotateSquare(m.to);
    m.piece = uint8_t(m.piece & ~kGoteBit);
    if (m.captured != kNoCapture) m.captured = uint8_t(m.captured ^ kGoteBit);
    return m;
}

// Ends a game whose last move filled the record: the move is announced, not sent.
void EndOnFullRecord(CSumrekaiView& view) {
    AnnounceMove();
    SetCursorIfOver(ArrowCursor, &view);
    RunningClock = nullptr;
    view.ShowRecordFull();
    view.SetMode(MODE_IDLE);
}

// Shows the turn's move onto the board, records it, sends it when `send` says so and reads it
// aloud; false when it filled the record, which has ended the game.
bool PlayTurnMove(CSumrekaiView& view, const Move* m, bool send) {
    view.AnimateMove(m);
    if (view.AppendRecordMove(m) == 0) {
        EndOnFullRecord(view);
        return false;
    }
    if (send && LinkSendMoveHook) LinkSendMoveHook(m);
    AnnounceMove();
    return true;
}

// The even start set up in place of the position: a game that was running on a person's turn
// ends here, and its clock stops with it, so that no clock or byoyomi runs in the idle mode.
void StartAfresh(CSumrekaiView& view) {
    RunningClock = nullptr;
    view.SetupEvenGame();
    view.SetMode(MODE_IDLE);
}

}  // namespace

void CSumrekaiView::ShowRecordFull() {
    AppMessageBox("棋譜の記録限界です。");
}

int CSumrekaiView::PrepareStartPosition() {
    const struct {
        Piece king;
        const char* missing;
    } kings[] = {{kSenteKing, "先手玉がありません。"}, {kGoteKing, "後手玉がありません。"}};
    for (const auto& k : kings) {
        if (BoardHolds(k.king)) continue;
        AppMessageBox(k.missing);
        if (AppMessageBox("盤を初期化します。", plat::Buttons::OkCancel) != plat::kOk) return 0;
        StartAfresh(*this);
    }
    // Cancel keeps the record: the game goes on from the position after its moves.
    if (MoveNumber != 0 &&
        AppMessageBox("盤を初期化します。", plat::Buttons::OkCancel) == plat::kOk)
        StartAfresh(*this);
    return 1;
}

void CSumrekaiView::OnGamePlayers() {
    if (ValidatePosition() != 1) return;
    if (PrepareStartPosition() == 0) return;

    // Owned by the main window, over which it is centred.
    CPlayersDlg dlg(window());
    dlg.m_SenteChoice = SentePlayer;
    dlg.m_GoteChoice = GotePlayer;
    if (dlg.DoModal() != QDialog::Accepted) return;
    SentePlayer = StoredChoice(dlg.m_SenteChoice);
    GotePlayer = StoredChoice(dlg.m_GoteChoice);
    // Two link partners cannot play each other: ask again with both on the link.
    while (IsLinkPlayer(SentePlayer) && IsLinkPlayer(GotePlayer)) {
        CPlayersDlg again(window());
        again.m_SenteChoice = PLAYER_LINK;
        again.m_GoteChoice = PLAYER_LINK;
        if (again.DoModal() != QDialog::Accepted) {
            DrawPlayerTypes();
            return;
        }
        SentePlayer = StoredChoice(again.m_SenteChoice);
        GotePlayer = StoredChoice(again.m_GoteChoice);
    }
    // A game that still runs with the partner ends before the new one starts, so that the
    // partner is told and the port and the chat window do not outlast it.
    if (GameMode == MODE_GAME && CurrentCommandState().linkPortOpen) SetMode(MODE_IDLE);
    if (IsLinkPlayer(SentePlayer) || IsLinkPlayer(GotePlayer)) {
        // Without a link the partner cannot be reached, as when the port does not open. The
        // stored choices show on the panel either way.
        if (!LinkConnectHook || LinkConnectHook(*this) != 1) {
            DrawPlayerTypes();
            return;
        }
    }

    InitBookForGame(SentePlayer, GotePlayer);
    MateFoundSente = 0;
    MateFoundGote = 0;
    TakeBackAllowed = 1;
    DrawPlayerTypes();
    SetMode(MODE_GAME);
    // The game counts as started before the turn indicator is drawn: only then does it write
    // the turn text of the side to move, which in a program's first game may be gote.
    PlayContext = kPlayContextGame;
    ShowStatusText("0先手番です");
    DrawTurnIndicator();
    InCheckEver = 0;
    InputEnabled = 0;
    RunTurns();
    InputEnabled = 1;
}

void CSumrekaiView::RunTurns() {
    if (MoveNumber >= kRecordMaxMoves) {
        RunningClock = nullptr;
        ShowRecordFull();
        SetMode(MODE_IDLE);
        return;
    }
    for (;;) {
        RefreshMenus();
        const int side = SideIndex(SideToMove);
        ClockBase[side] = plat::TickCount();
        RunningClock = (side == 0 ? SenteClock : GoteClock) + 7;
        const int32_t player = side == 0 ? SentePlayer : GotePlayer;
        CpuMoveResult& turn = side == 0 ? SenteTurnMove : GoteTurnMove;

        if (IsHumanPlayer(player)) {
            // The byoyomi count starts; the clock runs while the person thinks.
            MoveSeconds = 0;
            MoveSecondsSeen = 0;
            EnableCloseBox(1);
            return;
        }

        if (IsLinkPlayer(player)) {
            // The partner's turn shows its own status and waits; the close box stays grey
            // until its move has been shown, recorded and announced.
            EnableCloseBox(0);
            const int r =
                LinkPartnerTurnHook ? LinkPartnerTurnHook(*this, &turn) : kPartnerGameOver;
            if (r == kPartnerWaitAgain) continue;
            if (r != kPartnerMove) {
                if (!LinkPartnerTurnHook) {
                    RunningClock = nullptr;
                    SetMode(MODE_IDLE);
                }
                return;
            }
            // The partner's move is neither sent back nor offered to the book.
            if (!PlayTurnMove(*this, &turn.move, false)) return;
            continue;
        }

        SetCursorIfOver(WaitCursor, this);
        EnableCloseBox(0);
        turn = *GetComputerMove();
        if (turn.move.from == 0) {
            const Move evasion = ComputerEvasion();
            if (evasion.from == 0) {
                // Resigns: no move and no evasion.
                SetCursorIfOver(ArrowCursor, this);
                AnnounceResult();
                SetMode(MODE_IDLE);
                return;
            }
            LearnBookMove(&evasion);
            turn.move = evasion;
        } else if (turn.move.from == kCpuInterrupted) {
            SetCursorIfOver(ArrowCursor, this);
            RunningClock = nullptr;
            SetMode(MODE_IDLE);
            return;
        }
        if (!PlayTurnMove(*this, &turn.move, true)) return;
        SetCursorIfOver(ArrowCursor, this);
    }
}

void CSumrekaiView::OnGameTakeback() {
    TakeBack();
}

void CSumrekaiView::TakeBack() {
    if (TakeBackAllowed == 0) {
        SpeakRefusal();
        return;
    }
    // Under byoyomi one take-back goes through, and none more until the person's next move.
    const bool byoyomi = (SideToMove == kSenteToMove ? SenteByoyomi : GoteByoyomi) != 0;
    if (byoyomi) TakeBackAllowed = 0;
    if (TakeBackLatch != 1) return;
    TakeBackLatch = 0;
    if (MoveNumber < 2) {
        SpeakRefusal();
        TakeBackLatch = 1;
        return;
    }
    InputEnabled = 0;
    UndoRecordMove(1);
    UndoRecordMove(1);
    InputEnabled = 1;
    RestoreBookCursor();
    repaint();
    // A stored mating line that now lies ahead of the record is dropped.
    if (SideToMove == kSenteToMove) {
        if (MoveNumber < MateStartGote) {
            MateFoundGote = 0;
            MateShownFrom = -1;
        }
    } else if (MoveNumber < MateStartSente) {
        MateFoundSente = 0;
        MateShownFrom = -1;
    }
    // The person has 7 of the 30 byoyomi seconds left.
    if (byoyomi) {
        MoveSeconds = 23;
        MoveSecondsSeen = 23;
    }
    TakeBackLatch = 1;
}

void CSumrekaiView::AnnounceResult() {
    RunningClock = nullptr;
    char sentence[kResultSentenceBytes];
    BuildResultSentence(sentence, MoveNumber, SideToMove);
    WaitForVoiceEnd();
    ComposeVoice(kComposeNew);
    ComposeVoice(kVoiceResultStart);
    AppendVoiceSilence(25);
    ComposeVoice(SideToMove == kGoteToMove ? kVoiceSenteWins : kVoiceGoteWins);
    AppendVoiceSilence(0);
    ComposeVoice(kVoiceResultEnd);
    ComposeVoice(kComposePlay);
    AppMessageBox(sentence);
}

void CSumrekaiView::OnUpdateGamePlayers(CCmdUI& ui) {
    ui.Enable(GamePlayersEnabled(CurrentCommandState()));
}

void CSumrekaiView::OnUpdateGameTakeback(CCmdUI& ui) {
    ui.Enable(GameTakebackEnabled(CurrentCommandState()));
}
