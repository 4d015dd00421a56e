/*
 * Turns combo lines into slot choices and refuses lines whose slot does not fit. The slots are
 * filled first, because Init and the selections judge a line by the kinds stored at that moment. A
 * refused line leaves the choice as it was, and the returned line tells the caller what the combo
 * has to show again.
 */
#include "app/core/book_dialogs.h"

namespace {

// " 未  登  録" after the slot number and its colon.
constexpr char kUnregisteredLineTail[] = " \x96\xa2  \x93\x6f  \x98\x5e";

bool IsSlot(int n) {
    return n >= 0 && n < kBookDialogSlots;
}

}  // namespace

void BookSlotTable::SetSlot(std::string_view displayName, int n, int kind) {
    if (!IsSlot(n)) return;
    kinds_[n] = kind;
    // A slot that turns unregistered keeps its old name here; Line tests the kind first, so that
    // name is not shown.
    if (kind != kSlotUnregistered) names_[n] = std::string(displayName);
}

int BookSlotTable::Kind(int n) const {
    return IsSlot(n) ? kinds_[n] : kSlotUnregistered;
}

std::string BookSlotTable::Line(int n) const {
    if (!IsSlot(n)) return {};
    std::string line = std::to_string(n) + ":";
    if (kinds_[n] == kSlotUnregistered)
        line += kUnregisteredLineTail;
    else
        line += names_[n];
    return line;
}

void BookSelectModel::SetSelection(int sente, int gote) {
    senteChoice = sente;
    goteChoice = gote;
}

std::string BookSelectModel::Line(int line) const {
    if (line == 0) return kBookAutoChoiceLine;
    return slots.Line(line - 1);
}

int BookSelectModel::LineOf(int choice) {
    return choice >= -1 && choice < kBookDialogSlots ? choice + 1 : -1;
}

int BookSelectModel::Select(int line, int kind, int* choice) {
    if (line == 0)
        *choice = -1;
    else if (line > 0 && line < kLines && slots.Kind(line - 1) == kind)
        *choice = line - 1;
    return LineOf(*choice);
}

int BookSelectModel::SelectSente(int line) {
    return Select(line, kSlotSenteBook, &senteChoice);
}

int BookSelectModel::SelectGote(int line) {
    return Select(line, kSlotGoteBook, &goteChoice);
}

void BookSlotPickModel::Init() {
    choice = registeredOnly_ ? -1 : 0;
    if (!registeredOnly_) return;
    for (int n = 0; n < kBookDialogSlots && choice < 0; ++n)
        if (slots.Kind(n) != kSlotUnregistered) choice = n;
}

int BookSlotPickModel::Select(int line) {
    if (IsSlot(line) && (!registeredOnly_ || slots.Kind(line) != kSlotUnregistered)) choice = line;
    return choice;
}
