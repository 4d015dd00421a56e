/*
 * Plays a mating line out on the live globals, filling one record entry per ply, then rewinds them
 * to the start; a second function words the length.
 */
#include "app/core/mate_solution.h"

#include <cstring>

#include "rules/position.h"

int RecordMateLine(const MateLine& line, RecordScreen& screen) {
    const GamePos saved = CurrentPos;
    SideToMove = kSenteToMove;
    MoveNumber = 0;
    int plies = 0;
    for (int i = 1; i <= kMateLongestLine && line.slot[i].move.from != 0; ++i) {
        ++MoveNumber;
        RecordEntry& e = RecordPtr[MoveNumber];
        e.move = line.slot[i].move;
        ApplyMove(&e.move);
        // SideToMove is flipped only below, so it still names the mover here.
        std::memcpy(e.clock, SideToMove == kSenteToMove ? SenteClock : GoteClock, kClockTextBytes);
        AppendMoveNotation(e.notation, screen);
        SideToMove = SideWord(~SideToMove);
        ++plies;
    }
    // Needs MoveNumber at the last ply, so it precedes the reset.
    RecordPtr[MoveNumber + 1].move.from = 0;
    SideToMove = kSenteToMove;
    MoveNumber = 0;
    CurrentPos = saved;
    screen.ClearList();
    return plies;
}

std::string MateSolvedText(int plies) {
    std::string text = "  ";
    if (plies >= 0 && plies < 10) {
        // The full-width digits U+FF10 to U+FF19.
        text += "\xEF\xBC";
        // Last UTF-8 byte: 7 gives 0x97, U+FF17.
        text += char(0x90 + plies);
    } else {
        text += std::to_string(plies);
    }
    return text + "手詰めでした。";
}
