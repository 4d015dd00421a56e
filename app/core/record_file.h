// Record files ("*.kif"): the whole game record with its comment, the side to move and both
// players, the position after the last recorded move and every recorded move.
//
// Two forms, little-endian, the fields following each other without gaps:
// - newer (always written): magic "Dravik Win'file" and 0x1A (16 bytes), the comment (81), the
//   side to move (2), sente's and gote's player (4 each), the position (148), then the record
//   entries of moves 1, 2, ... (29 bytes each) up to the end of the file;
// - older (read only): magic "Sumrek 68k'file" and 0x1A, then the same without the comment.
// There is no count and no end mark: the number of moves follows from the file's length. The
// entries are all moves of the record, taken-back ones included, and the position and the side
// are those after the last of them.
//
// A file comes from outside: DecodeRecordFile checks all of it into a RecordFileContents before
// anything is taken over, and TakeOverRecordFile then puts a checked file in place of the
// record. Nothing here needs a window; what the take-over draws goes through RecordScreen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/player_types.h"
#include "app/core/record.h"
#include "rules/types.h"

inline constexpr std::string_view kRecordMagic{"Dravik Win'file\x1A", 16};
inline constexpr std::string_view kOldRecordMagic{"Sumrek 68k'file\x1A", 16};

// The two headers as they lie in a file; the integers are little-endian byte arrays.
struct RecordFileHeader {
    uint8_t magic[16];
    uint8_t comment[kRecordCommentBytes];
    uint8_t side[2];
    uint8_t sentePlayer[4];
    uint8_t gotePlayer[4];
    uint8_t position[sizeof(GamePos)];
};
struct OldRecordFileHeader {
    uint8_t magic[16];
    uint8_t side[2];
    uint8_t sentePlayer[4];
    uint8_t gotePlayer[4];
    uint8_t position[sizeof(GamePos)];
};
static_assert(sizeof(RecordFileHeader) == 255 && offsetof(RecordFileHeader, comment) == 16 &&
              offsetof(RecordFileHeader, side) == 97 &&
              offsetof(RecordFileHeader, sentePlayer) == 99 &&
              offsetof(RecordFileHeader, gotePlayer) == 103 &&
              offsetof(RecordFileHeader, position) == 107);
static_assert(sizeof(OldRecordFileHeader) == 174 && offsetof(OldRecordFileHeader, side) == 16 &&
              offsetof(OldRecordFileHeader, sentePlayer) == 18 &&
              offsetof(OldRecordFileHeader, gotePlayer) == 22 &&
              offsetof(OldRecordFileHeader, position) == 26);

// The longest file the game writes (999 moves), and how much of a file is read to know that it
// is not longer.
inline constexpr size_t kRecordFileMaxBytes =
    sizeof(RecordFileHeader) + kRecordMaxMoves * sizeof(RecordEntry);
inline constexpr size_t kRecordFileReadLimit = kRecordFileMaxBytes + 1;
static_assert(kRecordFileMaxBytes == 29226);

// What a record file holds.
struct RecordFileContents {
    char comment[kRecordCommentBytes] = {};  // Shift-JIS, ended by a NUL, zeros after it
    SideWord side = kSenteToMove;            // to move after the last entry
    PlayerType sentePlayer = PLAYER_HUMAN;   // stored as a signed 32-bit number
    PlayerType gotePlayer = PLAYER_HUMAN;
    GamePos position{};                // after the last entry
    std::vector<RecordEntry> entries;  // moves 1, 2, ...
};

// Why a file was refused.
enum class RecordFileFault {
    None,
    NotARecord,      // neither magic
    TooLong,         // more than kRecordFileMaxBytes bytes
    ShortHeader,     // ends inside its header
    BadSide,         // side to move neither 0 nor 0xFFFF
    BadPlayer,       // a player outside 0 to 4
    BadCell,         // a board square neither empty nor a piece, an off-board cell not 11
    TooManyPieces,   // some kind more often on the board and in hand than the full set has
    PartialEntry,    // the entries do not fill the rest of the file
    TooManyEntries,  // more than 999 moves
    BadMove,         // an entry's squares or piece bytes are no move of the game
    BrokenChain,     // taking the moves back from the stored position does not work out
};

// The pieces of each kind (king to pawn) in a full set, on the board and in both hands.
inline constexpr uint8_t kFullSet[8] = {2, 2, 2, 4, 4, 4, 4, 18};

// Checks a whole file and, when it is a sound record, fills `out` (otherwise `out` keeps what
// it held). Taken over from the file with repairs that lose nothing: every text field gets its
// terminator and zeros after it, a clock that is no "hh:mm:ss" with minutes and seconds up to
// 59 becomes "00:00:00", and the kings' pair of hand counts becomes 0. The older form has an
// empty comment.
RecordFileFault DecodeRecordFile(std::string_view bytes, RecordFileContents* out);

// The newer form of `contents`: each text field written up to its NUL, zeros after it.
std::string EncodeRecordFile(const RecordFileContents& contents);

// The record as it stands (RecordPtr, MoveNumber, CurrentPos, SideToMove, RecordComment) as a
// file holds it: the moves after MoveNumber are played on CurrentPos for the position and the
// side after the last of them, and everything is put back. The players are the caller's.
RecordFileContents CollectRecordFile(PlayerType sentePlayer, PlayerType gotePlayer);

// The piece box of board editing for a position: for each kind, the full set less the pieces on
// the board (either side, promoted or not) and, for rook to pawn, in both hands. The position
// must hold no kind more often than the full set.
void RecountPieceBox(const GamePos& pos, uint8_t* pieceBox);

// Puts a checked file in place of the record: RecordComment, SideToMove, CurrentPos, the
// entries with their list lines (the list hidden meanwhile), the end mark, MoveNumber, the
// piece box; then the lower left panel is cleared, every cell redrawn and the last-move panel
// drawn for the side that made the last move. The players and the clocks are the caller's.
void TakeOverRecordFile(const RecordFileContents& contents, uint8_t* pieceBox,
                        RecordScreen& screen);
