// The view's update handlers of the game, board, mate-problem, replay and option commands: each
// gives its item the state, check mark and text of its row (app/core/command_rules.h).
#include "app/command_state.h"
#include "app/core/command_rules.h"
#include "app/view.h"

namespace {

void ApplyRule(CCmdUI& ui) {
    const CommandRuling r = RuleCommand(ui.Id(), CurrentCommandState());
    ui.Enable(r.enabled);
    if (r.check) ui.SetCheck(*r.check ? 1 : 0);
    if (r.text) ui.SetText(r.text);
}

}  // namespace

void CSumrekaiView::OnUpdateHumanTurnCommand(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateGameTeach(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateBoardSetupCommand(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateTurnSente(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateTurnGote(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateBoardExchange(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateBoardFlip(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateReplay(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateOptionSound(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateAppExit(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateByoyomiSente(CCmdUI& ui) {
    ApplyRule(ui);
}

void CSumrekaiView::OnUpdateByoyomiGote(CCmdUI& ui) {
    ApplyRule(ui);
}
