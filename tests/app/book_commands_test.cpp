// The book menu in the window: its dialogs answered as a user answers them, its message boxes
// scripted, and the moves of the two book modes entered as the mouse's release enters them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/book_commands.h"
#include "app/command_ids.h"
#include "app/dialogs/book_name_dlg.h"
#include "app/dialogs/book_select_dlg.h"
#include "app/dialogs/book_slot_dlg.h"
#include "book/book.h"
#include "book/book_file.h"
#include "book/book_play.h"
#include "book/book_tree.h"
#include "book/formations.h"
#include "platform/atomic_file.h"
#include "platform/text_sjis.h"
#include "rules/move_rules.h"
#include "tests/app/book_trees.h"
#include "tests/app/game_fixture.h"
#include "tests/app/mouse_events.h"
#include "tests/rules/fixtures.h"

using namespace gameflow;
using booktest::BookBytes;
using booktest::NodesInUse;
using rulestest::Sq;

namespace {

using Act = std::function<void(QWidget*)>;

std::string Utf8Name(int slot) {
    return plat::SjisToUtf8(SlotName(slot));
}

// A slot dialog: the combo's line `line` picked (-1 leaves the line shown), then OK or Cancel.
Act PickSlot(int line, bool ok = true, std::function<void(CBookSlotDlg&)> look = {}) {
    return [=](QWidget* w) {
        auto* d = dynamic_cast<CBookSlotDlg*>(w);
        if (!d) {
            ADD_FAILURE() << "not a slot dialog: " << w->objectName().toStdString();
            static_cast<QDialog*>(w)->reject();
            return;
        }
        if (look) look(*d);
        if (line >= 0) {
            d->m_SlotCombo->setCurrentIndex(line);
            Q_EMIT d->m_SlotCombo->activated(line);
        }
        QTest::mouseClick(
            ok ? d->m_OkButton : d->findChild<QPushButton*>(QStringLiteral("CancelButton")),
            Qt::LeftButton);
    };
}

// Types a text into an edit key by key, each character as the key event that brings it.
void Type(QWidget* edit, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The name dialog: the name typed key by key, the side's line picked, then OK or Cancel.
Act NameBook(const QString& name, int side, bool ok = true) {
    return [=](QWidget* w) {
        auto* d = dynamic_cast<CBookNameDlg*>(w);
        if (!d) {
            ADD_FAILURE() << "not the name dialog: " << w->objectName().toStdString();
            static_cast<QDialog*>(w)->reject();
            return;
        }
        Type(d->m_NameEdit, name);
        d->m_SideCombo->setCurrentIndex(side);
        Q_EMIT d->m_SideCombo->activated(side);
        QTest::mouseClick(d->findChild<QPushButton*>(ok ? QStringLiteral("OkButton")
                                                        : QStringLiteral("CancelButton")),
                          Qt::LeftButton);
    };
}

class BookCommands : public GameFlow {
protected:
    void SetUp() override {
        GameFlow::SetUp();
        ASSERT_NE(StartGameWindow(), nullptr);
        BookDirty = 0;
        BookEditNode = BookNode{};
    }

    // Runs a command of the book menu while `acts` answer its dialogs in order.
    void Command(int id, std::vector<Act> acts = {}) {
        if (!acts.empty()) fixtures::AnswerModals(std::move(acts));
        ASSERT_TRUE(f->OnCommand(id)) << "command " << id << " is greyed";
    }

    std::string Status(int line) const { return StatusLabel[line - 1]->text().toStdString(); }

    // A move of the side to move dragged with the mouse from `from` (a square or a hand slot)
    // to `to`, a promotion answered as asked; the release hands it to the book mode.
    Move Play(int from, int to, bool promote = false) {
        const bool drop = IsDropCode(from);
        Move m{uint8_t(from), uint8_t(drop ? DropKind(from) : CurrentPos.board[from]), uint8_t(to),
               CurrentPos.board[to]};
        if (promote) m.piece |= kPromoteFlag;
        if (!drop) {
            const Piece p = WithoutPromoteFlag(m.piece);
            const int rule = SideToMove == kSenteToMove ? SentePromotionRule(from, to, p)
                                                        : GotePromotionRule(from, to, p);
            if (rule == 1) testenv::Boxes().Answer(promote ? plat::kYes : plat::kNo);
        }
        mousetest::Drag(v, mousetest::At(from), mousetest::At(to));
        return m;
    }

    // The select dialog with slot n chosen for sente, then OK.
    void ChooseSenteBook(int n) {
        Command(ID_BOOK_SELECT, {[n](QWidget* w) {
                    auto* d = dynamic_cast<CBookSelectDlg*>(w);
                    ASSERT_NE(d, nullptr);
                    d->m_SenteCombo->setCurrentIndex(n + 1);
                    Q_EMIT d->m_SenteCombo->activated(n + 1);
                    QTest::mouseClick(d->m_OkButton, Qt::LeftButton);
                }});
    }

    // A game of the computer (sente) against a person from the even start; the searches' reads
    // of the clock counted from here.
    void StartComputerSenteGame() {
        v->SetupEvenGame();
        driven->tickReads = 0;
        AnswerPlayers({PLAYER_CPU1, PLAYER_HUMAN});
        ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
        ASSERT_EQ(GameMode, MODE_GAME);
    }

    // The back and forward buttons of the panel, clicked.
    void StepBack() { mousetest::Click(v, mousetest::PanelButton(0)); }
    void StepForward() { mousetest::Click(v, mousetest::PanelButton(1)); }

    // A sente book or a gote book named `name` in slot n, empty.
    static void Book(int n, int side, const char* name) {
        ASSERT_TRUE(SetSlotName(n, side, plat::Sjis(name)));
    }

    // The own node of a sente book's first move in slot n.
    static BookNode* Root(int n) {
        const BookLink r = BookPtr->slots[n].root;
        return r == kBookNil ? nullptr : BookNodeAt(r);
    }
};

const Move kP76{Sq(7, 7), kPawn, Sq(7, 6), kEmpty};
const Move kP34{Sq(3, 3), kGoteBit | kPawn, Sq(3, 4), kEmpty};
const Move kP26{Sq(2, 7), kPawn, Sq(2, 6), kEmpty};
const Move kP56{Sq(5, 7), kPawn, Sq(5, 6), kEmpty};
const Move kP84{Sq(8, 3), kGoteBit | kPawn, Sq(8, 4), kEmpty};

// ---------------------------------------------------------------------------------------------
// Registering formations.

TEST_F(BookCommands, RegisteringIntoAFreeSlotNamesItAndStoresTheBookSidesFormations) {
    // An empty name registers nothing and starts no mode.
    Command(ID_BOOK_REGISTER, {PickSlot(0), NameBook(QString(), 0)});
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(Utf8Name(0), "  未  登  録");
    EXPECT_EQ(BookDirty, 0);

    Command(ID_BOOK_REGISTER, {PickSlot(0), NameBook(QStringLiteral("矢倉"), 0)});
    ASSERT_EQ(GameMode, MODE_BOOK_REGISTER);
    EXPECT_EQ(Utf8Name(0), "先矢倉");
    EXPECT_EQ(BookEditSlot, 0);
    EXPECT_EQ(BookSide, 0);
    EXPECT_EQ(SentePlayer, PLAYER_CPU1);
    EXPECT_EQ(GotePlayer, PLAYER_HUMAN);
    EXPECT_EQ(BookDirty, 1);
    EXPECT_EQ(Status(1), "先手番です");
    EXPECT_EQ(Status(2), "残り50手です。");

    const GamePos start = CurrentPos;
    const Move m1 = Play(Sq(7, 7), Sq(7, 6));
    EXPECT_EQ(RecordPtr[1].move, m1);
    EXPECT_EQ(BookPtr->slots[0].formations[0].move, m1);
    EXPECT_EQ(Status(1), "後手番です");
    EXPECT_EQ(Status(2), "残り49手です。");
    Play(Sq(3, 3), Sq(3, 4));  // the other side's move stores nothing
    EXPECT_EQ(Status(2), "残り49手です。");
    const Move m3 = Play(Sq(8, 8), Sq(2, 2), true);  // 角成, taking the bishop
    EXPECT_EQ(BookPtr->slots[0].formations[1].move, m3);
    EXPECT_EQ(MoveNumber, 3);
    EXPECT_EQ(CurrentPos.hands[HandIndex(kBishop, false)], 1);

    // The stored formation is the one before the move, sente's pieces alone.
    const GamePos now = CurrentPos;
    CurrentPos = start;
    EXPECT_EQ(FindFormation(), 0);
    CurrentPos = now;

    // The panel steps through the record.
    StepBack();
    EXPECT_EQ(MoveNumber, 2);
    StepForward();
    EXPECT_EQ(MoveNumber, 3);
    EXPECT_TRUE(CurrentPos == now);
}

TEST_F(BookCommands, ASecondRegistrationAddsToTheFormationsKept) {
    Book(6, -1, "四間飛車");
    Command(ID_BOOK_REGISTER, {PickSlot(6)});
    ASSERT_EQ(GameMode, MODE_BOOK_REGISTER);
    EXPECT_EQ(BookSide, -1);
    EXPECT_EQ(SentePlayer, PLAYER_HUMAN);
    EXPECT_EQ(GotePlayer, PLAYER_CPU1);
    Play(Sq(7, 7), Sq(7, 6));
    const Move g1 = Play(Sq(3, 3), Sq(3, 4));
    EXPECT_EQ(BookPtr->slots[6].formations[0].move, g1);

    // The record holds moves: the command asks before it empties it.
    testenv::Boxes().Answer(plat::kOk);
    Command(ID_BOOK_REGISTER, {PickSlot(6)});
    EXPECT_EQ(testenv::Boxes().Texts().back(), "棋譜がなくなります。");
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(Status(2), "残り49手です。");
    Play(Sq(2, 7), Sq(2, 6));
    Play(Sq(3, 3), Sq(3, 4));  // the formation stored first keeps its move
    EXPECT_EQ(Status(2), "残り49手です。");
    Play(Sq(2, 6), Sq(2, 5));
    const Move g2 = Play(Sq(8, 3), Sq(8, 4));
    EXPECT_EQ(BookPtr->slots[6].formations[0].move, g1);
    EXPECT_EQ(BookPtr->slots[6].formations[1].move, g2);
    EXPECT_EQ(Status(2), "残り48手です。");
}

TEST_F(BookCommands, TheLastFreeEntryStartsTheEvenGameAgain) {
    Book(1, 0, "full");
    for (int e = 0; e < kFormationsPerSlot - 1; ++e) BookPtr->slots[1].formations[e].move = kP56;
    Command(ID_BOOK_REGISTER, {PickSlot(1)});
    ASSERT_EQ(GameMode, MODE_BOOK_REGISTER);
    EXPECT_EQ(Status(2), "残り1手です。");
    testenv::Boxes().Answer(plat::kOk);
    Play(Sq(7, 7), Sq(7, 6));
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"もう登録できません。"});
    EXPECT_EQ(BookPtr->slots[1].formations[49].move, kP76);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(CurrentPos.board[Sq(7, 7)], kPawn);
    EXPECT_EQ(GameMode, MODE_BOOK_REGISTER);

    // With no entry left the command refuses and changes nothing.
    v->SetMode(MODE_IDLE);
    Book(2, 0, "other");
    Command(ID_BOOK_EDIT, {PickSlot(2)});
    ASSERT_EQ(GameMode, MODE_BOOK_EDIT);
    Play(Sq(7, 7), Sq(7, 6));
    const std::vector<uint8_t> before = BookBytes();
    testenv::Boxes().Answer(plat::kOk);
    Command(ID_BOOK_REGISTER, {PickSlot(1)});
    EXPECT_EQ(testenv::Boxes().Texts().back(), "もう登録できません。");
    EXPECT_EQ(GameMode, MODE_BOOK_EDIT);
    EXPECT_EQ(BookEditSlot, 2);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(BookBytes(), before);
}

TEST_F(BookCommands, RegisteringAndEditingRedrawThePlayers) {
    Book(3, -1, "gote");
    Book(4, 0, "sente");
    for (int id : {ID_BOOK_REGISTER, ID_BOOK_EDIT}) {
        for (int slot : {3, 4}) {
            SpoilPlayerPanel();
            Command(id, {PickSlot(slot)});
            const std::vector<uint8_t> shown = PlayerPanel();
            v->DrawPlayerTypes();
            EXPECT_EQ(shown, PlayerPanel()) << "command " << id << " slot " << slot;
        }
    }
}

TEST_F(BookCommands, CancellingTheRecordQuestionChangesNothing) {
    Book(5, 0, "keep");
    BookPtr->slots[5].formations[0].move = kP26;
    v->SetupEvenGame();
    Move m = kP76;
    ApplyMove(&m);
    v->AppendRecordMove(&m);
    const GamePos pos = CurrentPos;
    for (int id : {ID_BOOK_REGISTER, ID_BOOK_EDIT}) {
        testenv::Boxes().Answer(plat::kCancel);
        Command(id, {PickSlot(5)});
        EXPECT_EQ(testenv::Boxes().Texts().back(), "棋譜がなくなります。");
        EXPECT_EQ(GameMode, MODE_IDLE);
        EXPECT_EQ(MoveNumber, 1);
        EXPECT_TRUE(CurrentPos == pos);
        EXPECT_EQ(SentePlayer, PLAYER_HUMAN);
        EXPECT_EQ(BookDirty, 0);
    }
    // A new book is not named either.
    testenv::Boxes().Answer(plat::kCancel);
    Command(ID_BOOK_REGISTER, {PickSlot(7), NameBook(QStringLiteral("new"), 1)});
    EXPECT_EQ(Utf8Name(7), "  未  登  録");
    EXPECT_EQ(GameMode, MODE_IDLE);
}

// ---------------------------------------------------------------------------------------------
// Editing move trees.

TEST_F(BookCommands, EditingASenteBookBuildsAndWalksItsTree) {
    Book(2, 0, "矢倉");
    Command(ID_BOOK_EDIT, {PickSlot(0), PickSlot(2)});  // slot 0 is free: the dialog comes back
    ASSERT_EQ(GameMode, MODE_BOOK_EDIT);
    EXPECT_EQ(BookDirty, 1);
    EXPECT_EQ(Status(1), "ＣＰＵの手を　");
    EXPECT_EQ(Status(2), "指示して下さい");

    Play(kP76.from, kP76.to);
    ASSERT_NE(Root(2), nullptr);
    EXPECT_EQ(Root(2)->move, kP76);
    EXPECT_EQ(Status(1), "対局相手の手を");
    EXPECT_EQ(Status(2), "指示して下さい");
    Play(kP34.from, kP34.to);
    EXPECT_EQ(Status(1), "ＣＰＵの手を　");
    Play(kP26.from, kP26.to);
    EXPECT_EQ(NodesInUse(), 3);

    // From the start again: the stored first move is proposed and answered move by move.
    testenv::Boxes().Answer(plat::kOk);
    Command(ID_BOOK_EDIT, {PickSlot(2)});
    EXPECT_EQ(Status(1), "ＣＰＵの手は");
    EXPECT_EQ(Status(2), "７六歩(７七)");
    Play(kP76.from, kP76.to);
    EXPECT_EQ(Status(1), "対局相手の手を");
    Play(kP34.from, kP34.to);
    EXPECT_EQ(Status(1), "ＣＰＵの手は");
    EXPECT_EQ(Status(2), "２六歩(２七)");
    EXPECT_EQ(NodesInUse(), 3);

    // Another move asks; No puts the piece back and keeps record and tree.
    const GamePos pos = CurrentPos;
    const std::vector<uint8_t> tree = BookBytes();
    testenv::Boxes().Answer(plat::kNo);
    Play(kP56.from, kP56.to);
    EXPECT_EQ(testenv::Boxes().Texts().back(), "手を変更しますか？");
    EXPECT_TRUE(CurrentPos == pos);
    EXPECT_EQ(MoveNumber, 2);
    EXPECT_EQ(BookBytes(), tree);

    // Yes replaces the old answer with everything after it.
    testenv::Boxes().Answer(plat::kYes);
    Play(kP56.from, kP56.to);
    EXPECT_EQ(MoveNumber, 3);
    EXPECT_EQ(NodesInUse(), 3);
    const BookNode* reply = BookNodeAt(Root(2)->w0);
    EXPECT_EQ(reply->move, kP34);
    EXPECT_EQ(reply->w3, kBookNil);
    EXPECT_EQ(BookNodeAt(reply->w2)->move, kP56);
    EXPECT_EQ(Status(1), "対局相手の手を");

    // Two steps back and forward leave the tree as it is.
    const std::vector<uint8_t> walked = BookBytes();
    const GamePos three = CurrentPos;
    StepBack();
    EXPECT_EQ(Status(1), "ＣＰＵの手は");
    EXPECT_EQ(Status(2), "５六歩(５七)");
    StepBack();
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(Status(1), "対局相手の手を");
    StepForward();
    EXPECT_EQ(Status(2), "５六歩(５七)");
    StepForward();
    EXPECT_EQ(MoveNumber, 3);
    EXPECT_TRUE(CurrentPos == three);
    EXPECT_EQ(BookBytes(), walked);

    // Back to the start and the moves played again from the record: still the same tree.
    for (int i = 0; i < 3; ++i) StepBack();
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(Status(2), "７六歩(７七)");
    Play(kP76.from, kP76.to);
    Play(kP34.from, kP34.to);
    Play(kP56.from, kP56.to);
    EXPECT_EQ(MoveNumber, 3);
    EXPECT_EQ(BookBytes(), walked);
}

TEST_F(BookCommands, ForwardWithoutARecordAheadPlaysTheProposal) {
    Book(8, 0, "forward");
    Command(ID_BOOK_EDIT, {PickSlot(8)});
    StepForward();  // nothing proposed: nothing happens
    EXPECT_EQ(MoveNumber, 0);
    Play(kP76.from, kP76.to);
    Play(kP34.from, kP34.to);
    Play(kP26.from, kP26.to);
    const std::vector<uint8_t> tree = BookBytes();

    testenv::Boxes().Answer(plat::kOk);
    Command(ID_BOOK_EDIT, {PickSlot(8)});
    StepForward();
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(RecordPtr[1].move, kP76);
    EXPECT_EQ(CurrentPos.board[Sq(7, 6)], kPawn);
    EXPECT_EQ(Status(1), "対局相手の手を");
    StepForward();  // the opponent's turn, nothing recorded ahead
    EXPECT_EQ(MoveNumber, 1);
    Play(kP34.from, kP34.to);
    StepForward();
    EXPECT_EQ(MoveNumber, 3);
    EXPECT_EQ(RecordPtr[3].move, kP26);
    EXPECT_EQ(BookBytes(), tree);
}

TEST_F(BookCommands, EditingAGoteBookAnswersSentesOpenings) {
    Book(3, -1, "振り飛車");
    Command(ID_BOOK_EDIT, {PickSlot(3)});
    ASSERT_EQ(GameMode, MODE_BOOK_EDIT);
    EXPECT_EQ(SentePlayer, PLAYER_HUMAN);
    EXPECT_EQ(Status(1), "対局相手の手を");
    Play(kP76.from, kP76.to);
    EXPECT_EQ(Status(1), "ＣＰＵの手を　");
    Play(kP34.from, kP34.to);
    const BookLink first = BookPtr->slots[3].root;
    ASSERT_NE(first, kBookNil);
    EXPECT_EQ(BookNodeAt(first)->move, kP76);
    EXPECT_EQ(BookNodeAt(BookNodeAt(first)->w2)->move, kP34);

    // The known opening is answered from the book; another one joins the root list.
    testenv::Boxes().Answer(plat::kOk);
    Command(ID_BOOK_EDIT, {PickSlot(3)});
    Play(kP76.from, kP76.to);
    EXPECT_EQ(Status(1), "ＣＰＵの手は");
    EXPECT_EQ(Status(2), "３四歩(３三)");
    StepForward();
    EXPECT_EQ(RecordPtr[2].move, kP34);
    StepBack();
    StepBack();
    EXPECT_EQ(MoveNumber, 0);
    Play(kP26.from, kP26.to);
    EXPECT_EQ(Status(1), "ＣＰＵの手を　");
    Play(kP84.from, kP84.to);
    EXPECT_EQ(BookPtr->slots[3].root, first);
    const BookLink second = BookNodeAt(first)->w3;
    ASSERT_NE(second, kBookNil);
    EXPECT_EQ(BookNodeAt(second)->move, kP26);
    EXPECT_EQ(BookNodeAt(BookNodeAt(second)->w2)->move, kP84);
    EXPECT_EQ(NodesInUse(), 4);
}

TEST_F(BookCommands, AProposalThatDoesNotFitIsShownButNeverPlayed) {
    // An old book's first move from a square where no pawn stands.
    Book(4, 0, "misfit");
    const Move misfit{Sq(5, 5), kPawn, Sq(5, 4), kEmpty};
    BookNodeBuf = BookNode{kBookNil, misfit, kBookNil, kBookNil};
    BookPtr->slots[4].root = NewBookNode();
    Command(ID_BOOK_EDIT, {PickSlot(4)});
    EXPECT_EQ(Status(2), "５四歩(５五)");
    const GamePos start = CurrentPos;
    StepForward();
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_TRUE(CurrentPos == start);

    // The right move mends the line.
    testenv::Boxes().Answer(plat::kYes);
    Play(kP76.from, kP76.to);
    EXPECT_EQ(testenv::Boxes().Texts().back(), "手を変更しますか？");
    ASSERT_NE(Root(4), nullptr);
    EXPECT_EQ(Root(4)->move, kP76);
    EXPECT_EQ(NodesInUse(), 1);
}

TEST_F(BookCommands, AFullPoolTakesTheMoveBackAndLeavesTheTree) {
    Book(5, -1, "pool");
    Command(ID_BOOK_EDIT, {PickSlot(5)});
    // One node left: a pair does not fit.
    for (int k = 0; k < kBookNodes - 1; ++k) BookPtr->nodes[k].w0 = kBookNil;
    Play(kP76.from, kP76.to);
    const GamePos pos = CurrentPos;
    const std::vector<uint8_t> before = BookBytes();
    testenv::Boxes().Answer(plat::kOk);
    Play(kP34.from, kP34.to);
    EXPECT_EQ(testenv::Boxes().Texts().back(), "もう登録できません。");
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_TRUE(CurrentPos == pos);
    EXPECT_EQ(BookBytes(), before);
    EXPECT_EQ(Status(1), "ＣＰＵの手を　");
}

TEST_F(BookCommands, AFullRecordTakesTheMoveBackInBothModes) {
    Book(1, 0, "record");
    for (int id : {ID_BOOK_REGISTER, ID_BOOK_EDIT}) {
        if (MoveNumber > 0) testenv::Boxes().Answer(plat::kOk);
        Command(id, {PickSlot(1)});
        // Rooks to and fro until one more move would fill the record.
        const Move out[2] = {{Sq(2, 8), kRook, Sq(3, 8), kEmpty},
                             {Sq(8, 2), kGoteBit | kRook, Sq(7, 2), kEmpty}};
        const Move back[2] = {{Sq(3, 8), kRook, Sq(2, 8), kEmpty},
                              {Sq(7, 2), kGoteBit | kRook, Sq(8, 2), kEmpty}};
        while (MoveNumber < kRecordMaxMoves - 1) {
            const int i = MoveNumber % 4;
            Move m = i < 2 ? out[i] : back[i - 2];
            ApplyMove(&m);
            v->AppendRecordMove(&m);
        }
        const GamePos pos = CurrentPos;
        const std::vector<uint8_t> before = BookBytes();
        testenv::Boxes().Answer(plat::kOk);
        Play(kP76.from, kP76.to);
        EXPECT_EQ(testenv::Boxes().Texts().back(), "棋譜の記録限界です。");
        EXPECT_EQ(MoveNumber, kRecordMaxMoves - 1);
        EXPECT_EQ(RecordPtr[kRecordMaxMoves].move.from, 0);
        EXPECT_TRUE(CurrentPos == pos);
        EXPECT_EQ(BookBytes(), before) << "mode " << GameMode;
    }
}

TEST_F(BookCommands, TheComputerPlaysARegisteredFormationInTheNextGame) {
    // A first move that the search would not choose by itself.
    CurrentPos = rulestest::EvenStartPos();
    SideToMove = kSenteToMove;
    SenteBookSlot = GoteBookSlot = -1;
    const Move plain = SearchedMove();
    Move formation{};
    for (int file : {9, 1, 5, 6, 4})
        if (Move m{Sq(file, 7), kPawn, Sq(file, 6), kEmpty}; m != plain && formation.from == 0)
            formation = m;

    Command(ID_BOOK_REGISTER, {PickSlot(5), NameBook(QStringLiteral("端歩"), 0)});
    ASSERT_EQ(GameMode, MODE_BOOK_REGISTER);
    Play(formation.from, formation.to);
    ASSERT_EQ(BookPtr->slots[5].formations[0].move, formation);
    ChooseSenteBook(5);
    ASSERT_EQ(BookChoice[0], 5);

    StartComputerSenteGame();
    ASSERT_EQ(MoveNumber, 1);
    EXPECT_EQ(RecordPtr[1].move, formation) << "the search took the formation's move";
    EXPECT_GT(driven->tickReads, 0) << "no tree move: the search chose";
    v->OnGameInterrupt();
}

TEST_F(BookCommands, TheComputerPlaysTheEditedBookInTheNextGame) {
    Book(2, 0, "next");
    Command(ID_BOOK_EDIT, {PickSlot(2)});
    Play(kP26.from, kP26.to);
    Play(kP84.from, kP84.to);
    Play(Sq(2, 6), Sq(2, 5));
    ChooseSenteBook(2);
    EXPECT_EQ(BookChoice[0], 2);

    StartComputerSenteGame();
    ASSERT_EQ(MoveNumber, 1);
    EXPECT_EQ(RecordPtr[1].move, kP26);
    EnterMove(kP84);
    ASSERT_EQ(MoveNumber, 3);
    EXPECT_EQ(RecordPtr[3].move, (Move{Sq(2, 6), kPawn, Sq(2, 5), kEmpty}));
    EXPECT_EQ(driven->tickReads, 0) << "a search ran";
    v->OnGameInterrupt();
}

// ---------------------------------------------------------------------------------------------
// Deleting, selecting, saving.

TEST_F(BookCommands, DeletingAsksWithTheMarkedNameAndTheExitAsksToSave) {
    Book(0, -1, "gote");
    Book(4, 0, "消す本");
    BookPtr->slots[4].formations[0].move = kP76;  // formations alone, no tree
    BookChoice[0] = 4;

    testenv::Boxes().Answer(plat::kCancel);
    Command(ID_BOOK_DELETE, {PickSlot(4)});
    EXPECT_EQ(testenv::Boxes().Texts().back(), "▲消す本 を消去します。");
    EXPECT_EQ(Utf8Name(4), "先消す本");

    // The dialog opens on the first book; a free slot's line is refused.
    testenv::Boxes().Answer(plat::kOk);
    Command(ID_BOOK_DELETE, {PickSlot(-1, true, [](CBookSlotDlg& d) {
                EXPECT_EQ(d.m_SlotCombo->currentIndex(), 0);
                EXPECT_EQ(d.m_SlotCombo->itemText(0).toStdString(), "0:△gote");
                d.m_SlotCombo->setCurrentIndex(2);
                Q_EMIT d.m_SlotCombo->activated(2);
                EXPECT_EQ(d.m_SlotCombo->currentIndex(), 0);
                d.m_SlotCombo->setCurrentIndex(4);
                Q_EMIT d.m_SlotCombo->activated(4);
            })});
    EXPECT_EQ(testenv::Boxes().Texts().back(), "▲消す本 を消去します。");
    EXPECT_EQ(Utf8Name(4), "  未  登  録");
    EXPECT_EQ(BookPtr->slots[4].formations[0].move.from, 0);
    EXPECT_EQ(BookChoice[0], -1);
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(BookDirty, 1);

    testenv::Boxes().Answer(plat::kNo);
    v->OnDestroy();
    EXPECT_EQ(testenv::Boxes().Texts().back(), "定跡データをセーブしますか？");
}

TEST_F(BookCommands, WithoutABookTheDeleteDialogChoosesNothing) {
    Command(ID_BOOK_DELETE, {PickSlot(-1, true, [](CBookSlotDlg& d) {
                EXPECT_EQ(d.m_SlotCombo->currentIndex(), -1);
                EXPECT_EQ(d.m_SlotCombo->count(), 10);
            })});
    EXPECT_TRUE(testenv::Boxes().Texts().empty());
    EXPECT_EQ(BookDirty, 0);
}

TEST_F(BookCommands, DeletingTheEditedSlotEndsTheModeAndAnotherSlotLeavesItAlone) {
    Book(1, 0, "edited");
    Book(2, 0, "other");
    BookNodeBuf = BookNode{kBookNil, kP56, kBookNil, kBookNil};
    BookPtr->slots[2].root = NewBookNode();
    Command(ID_BOOK_EDIT, {PickSlot(1)});
    Play(kP76.from, kP76.to);
    Play(kP34.from, kP34.to);

    // Another slot goes; the edit mode goes on where it was.
    testenv::Boxes().Answer(plat::kOk);
    Command(ID_BOOK_DELETE, {PickSlot(2)});
    EXPECT_EQ(GameMode, MODE_BOOK_EDIT);
    EXPECT_EQ(BookEditSlot, 1);
    EXPECT_EQ(Utf8Name(2), "  未  登  録");
    Play(kP26.from, kP26.to);
    const BookNode* reply = BookNodeAt(Root(1)->w0);
    EXPECT_EQ(reply->move, kP34);
    EXPECT_EQ(BookNodeAt(reply->w2)->move, kP26);
    EXPECT_EQ(NodesInUse(), 3);

    // The edited slot goes: the mode ends, and no cursor names a freed node.
    testenv::Boxes().Answer(plat::kOk);
    Command(ID_BOOK_DELETE, {PickSlot(1)});
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(NodesInUse(), 0);
    EXPECT_EQ(BookCursor, kBookNil);
    EXPECT_EQ(BookCursorLink, kBookNil);
    StepBack();
    StepForward();
    EXPECT_EQ(MoveNumber, 3);
}

TEST_F(BookCommands, SelectingTakesABookOfEachSideOrTheProgramsChoice) {
    Book(1, 0, "sente");
    Book(2, -1, "gote");
    BookChoice[0] = 1;
    auto answer = [](int senteLine, int goteLine, bool ok) {
        return [=](QWidget* w) {
            auto* d = dynamic_cast<CBookSelectDlg*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->m_SenteCombo->itemText(0).toStdString(), "お  ま  か  せ");
            EXPECT_EQ(d->m_SenteCombo->currentIndex(), 2);  // slot 1 shown
            EXPECT_EQ(d->m_GoteCombo->currentIndex(), 0);
            d->m_SenteCombo->setCurrentIndex(senteLine);
            Q_EMIT d->m_SenteCombo->activated(senteLine);
            d->m_GoteCombo->setCurrentIndex(goteLine);
            Q_EMIT d->m_GoteCombo->activated(goteLine);
            QTest::mouseClick(
                ok ? d->m_OkButton : d->findChild<QPushButton*>(QStringLiteral("CancelButton")),
                Qt::LeftButton);
        };
    };
    Command(ID_BOOK_SELECT, {answer(0, 3, false)});
    EXPECT_EQ(BookChoice[0], 1);
    EXPECT_EQ(BookChoice[1], -1);
    // A gote book refused in the sente combo, taken in the gote combo.
    Command(ID_BOOK_SELECT, {answer(3, 3, true)});
    EXPECT_EQ(BookChoice[0], 1);
    EXPECT_EQ(BookChoice[1], 2);
}

TEST_F(BookCommands, ASavedBookIsReadBackByteForByte) {
    Book(0, 0, "保存");
    Command(ID_BOOK_EDIT, {PickSlot(0)});
    Play(kP76.from, kP76.to);
    Play(kP34.from, kP34.to);
    Play(kP26.from, kP26.to);
    BookPtr->slots[0].formations[3].move = kP56;
    const std::vector<uint8_t> book = BookBytes();

    testenv::Boxes().Answer(plat::kCancel);
    Command(ID_BOOK_SAVE);
    EXPECT_EQ(GameMode, MODE_BOOK_EDIT);

    testenv::Boxes().Answer(plat::kOk);
    Command(ID_BOOK_SAVE);
    EXPECT_EQ(testenv::Boxes().Texts().back(), "定跡を保存します。");
    EXPECT_EQ(GameMode, MODE_IDLE);
    std::string file;
    ASSERT_TRUE(plat::ReadWholeFile(bookFolder + "/JSK1.DAT", &file));
    EXPECT_EQ(file, BookFileImage(0));

    MakeEmptyBook();
    ASSERT_EQ(ReadBookFile(bookFolder).result, 1);
    EXPECT_EQ(BookBytes(), book);
}

TEST_F(BookCommands, TheBookMenuFollowsTheMode) {
    for (int id = ID_BOOK_REGISTER; id <= ID_BOOK_SELECT; ++id) EXPECT_TRUE(Enabled(id));
    Book(0, 0, "menu");
    Command(ID_BOOK_EDIT, {PickSlot(0)});
    EXPECT_TRUE(Enabled(ID_BOOK_DELETE));
    v->SetMode(MODE_GAME);
    for (int id = ID_BOOK_REGISTER; id <= ID_BOOK_SELECT; ++id) EXPECT_FALSE(Enabled(id));
    v->SetMode(MODE_IDLE);
}

}  // namespace
