// Damaged record files, each with the fault that refuses it: one table for the window-free
// checks and for opening through the window.
#pragma once
#include <string>
#include <vector>

#include "app/core/record_file.h"
#include "tests/app_core/record_screen_fixture.h"

namespace recordtest {

// The table pairs each damaged file with the single fault a reader must report for it, even where
// the bytes break more than one rule, so the order of the reader's checks is part of what is
// tested.
struct DamagedRecord {
    // Points at a string literal, so it is not owned; it tells a failing case from its neighbours.
    const char* what;
    // The whole file as bytes. It may hold zeros, as the padded over-long record does, so its
    // length must come from size() and not from a terminator.
    std::string file;
    RecordFileFault fault;
};

// One byte of a file changed.
inline std::string With(std::string file, size_t offset, int value) {
    // `file` is a copy, so the source record stays intact for the next case, and calls can be
    // nested to change several bytes. The offset is not checked and must lie inside the file.
    file[offset] = static_cast<char>(value);
    return file;
}

// Damaged forms of `good`, the newer-form file of the whole scripted game kGame.
inline std::vector<DamagedRecord> DamagedRecords(const std::string& good) {
    // The old magic takes the place of the first 97 bytes, and all that follows moves down by 81:
    // the 255-byte header becomes 174 bytes, and the player at 103 is found at 22.
    const std::string older = std::string(kOldRecordMagic) + good.substr(97);
    // The board takes 132 one-byte cells, off-board ones included. The hands follow with two
    // counts per kind, sente's at 2 * kind and gote's one byte later, and end where the entries
    // start: 107 + 132 + 16 = 255.
    const size_t pos = 107, board = pos, hands = pos + 132;
    // Entry n starts at 255 + 29 * n, with origin, piece, destination and capture in its first
    // four bytes. The last entry suits the chain faults because the stored position is the one its
    // move leads to.
    const size_t last = 255 + 29 * (kGameLength - 1);  // the last entry: gote's silver 2二 to 3三
    // 1000 entries fit in the length limit only in the older form.
    std::string thousand = older.substr(0, 174);
    // Repeats the first two entries in turn, so `good` needs at least two. The result is 174 + 29
    // * 1000 = 29174 bytes, where the newer header would give 29255.
    for (int i = 0; i < 1000; ++i) thousand += good.substr(255 + 29 * (i % 2), 29);

    // Several rows lean on the scripted game: its fifth entry must be a drop of something other
    // than a rook, and all eighteen pawns must be in place with none in sente's hand, so that a
    // count of 1 there makes nineteen.
    return {
        {"an empty file", "", RecordFileFault::NotARecord},
        {"another magic", "Dravik Win'file\x1B" + good.substr(16), RecordFileFault::NotARecord},
        {"a text file", "hello, world\n", RecordFileFault::NotARecord},
        {"the magic alone", good.substr(0, 16), RecordFileFault::ShortHeader},
        {"a short header", good.substr(0, 254), RecordFileFault::ShortHeader},
        {"a short older header", older.substr(0, 173), RecordFileFault::ShortHeader},
        {"side 1", With(good, 97, 1), RecordFileFault::BadSide},
        {"side 0xFF00", With(good, 98, 0xFF), RecordFileFault::BadSide},
        {"player 5", With(good, 99, 5), RecordFileFault::BadPlayer},
        {"player -1", With(With(With(With(good, 103, 0xFF), 104, 0xFF), 105, 0xFF), 106, 0xFF),
         RecordFileFault::BadPlayer},
        {"an older file's player 5", With(older, 22, 5), RecordFileFault::BadPlayer},
        {"an off-board square code on the board", With(good, board + Sq(5, 5), kOffBoard),
         RecordFileFault::BadCell},
        {"a code past the pieces on the board", With(good, board + Sq(5, 5), 0x20),
         RecordFileFault::BadCell},
        {"a gote empty square", With(good, board + Sq(5, 5), kGoteBit | kEmpty),
         RecordFileFault::BadCell},
        {"an off-board cell holding a pawn", With(good, board + 10, kPawn),
         RecordFileFault::BadCell},
        {"cell 131 empty", With(good, board + 131, kEmpty), RecordFileFault::BadCell},
        {"a nineteenth pawn", With(good, hands + 2 * kPawn, 1), RecordFileFault::TooManyPieces},
        {"a third king", With(good, board + Sq(5, 5), kKing), RecordFileFault::TooManyPieces},
        {"a fifth gold in gote's hand", With(good, hands + 2 * kGold + 1, 1),
         RecordFileFault::TooManyPieces},
        {"a hand count of 255", With(good, hands + 2 * kRook, 255), RecordFileFault::TooManyPieces},
        {"a partial entry", good.substr(0, good.size() - 1), RecordFileFault::PartialEntry},
        {"one byte after the entries", good + 'x', RecordFileFault::PartialEntry},
        {"1000 entries", thousand, RecordFileFault::TooManyEntries},
        {"a record one byte too long", good + std::string(kRecordFileMaxBytes + 1 - good.size(), 0),
         RecordFileFault::TooLong},
        {"an origin off the board", With(good, last, 30), RecordFileFault::BadMove},
        {"a destination off the board", With(good, last + 2, 110), RecordFileFault::BadMove},
        {"an end mark for an origin", With(good, last, 0), RecordFileFault::BadMove},
        {"a drop of kind 0", With(With(good, last, kSenteDropBase), last + 1, 0),
         RecordFileFault::BadMove},
        {"a drop of kind 8", With(With(good, last, kSenteDropBase + 8), last + 1, 8),
         RecordFileFault::BadMove},
        {"a drop whose piece is not its kind", With(good, 255 + 29 * 4 + 1, kRook),
         RecordFileFault::BadMove},
        {"a king that promotes", With(good, last + 1, kPromoteFlag | kGoteBit | kKing),
         RecordFileFault::BadMove},
        {"a capture of the king", With(good, last + 3, kKing), RecordFileFault::BadMove},
        {"a capture of the mover's own piece", With(good, last + 3, kGoteBit | kBishop),
         RecordFileFault::BadMove},
        {"a piece that does not stand on its destination", With(good, last + 1, kGoteBit | kGold),
         RecordFileFault::BrokenChain},
        {"an origin that is not free", With(good, last, Sq(1, 1)), RecordFileFault::BrokenChain},
        {"a capture that is not in the mover's hand", With(good, last + 3, kRook),
         RecordFileFault::BrokenChain},
        {"a first move that does not reach the stored position", With(good, 255 + 2, Sq(7, 5)),
         RecordFileFault::BrokenChain},
    };
}

}  // namespace recordtest
