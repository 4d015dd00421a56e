// Composing spoken sentences from voice clips, without a window or a sound device.
//
// A sentence is one WAVE image (8-bit unsigned mono PCM, 11025 samples a second, a plain 44-byte
// header) that grows clip by clip, with silences between the words. What the game says for a
// move is a list of words: clip codes and silences, in the order ComposeVoice and
// AppendVoiceSilence (app/voice.h) take them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace voice {

// Codes that ComposeVoice takes as commands rather than clips.
inline constexpr int kNewSentence = 69;
inline constexpr int kPlaySentence = 68;

// The clips a move's sentence is made of (clip code c is the WAVE resource c + 101).
inline constexpr int kClipFirstFile = 0;  // files 1 to 9: codes 0 to 8
inline constexpr int kClipFirstRank = 9;  // ranks 1 to 9: codes 9 to 17
inline constexpr int kClipSenteMoved = 25;
inline constexpr int kClipGoteMoved = 26;
inline constexpr int kClipPromote = 27;    // 成
inline constexpr int kClipNoPromote = 28;  // 不成
inline constexpr int kClipRight = 29;      // 右
inline constexpr int kClipLeft = 30;       // 左
inline constexpr int kClipStraight = 31;   // 直
inline constexpr int kClipBack = 32;       // 引
inline constexpr int kClipUp = 33;         // 上
inline constexpr int kClipSideways = 34;   // 寄
inline constexpr int kClipGo = 35;         // 行
inline constexpr int kClipSame = 36;       // 同
inline constexpr int kClipDrop = 45;       // 打
inline constexpr int kClipPawn = 47;
inline constexpr int kClipLance = 48;
inline constexpr int kClipSilver = 49;
inline constexpr int kClipKing = 50;
inline constexpr int kClipGold = 51;
inline constexpr int kClipBishop = 52;
inline constexpr int kClipRook = 53;
inline constexpr int kClipTokin = 54;
inline constexpr int kClipPromotedLance = 55;
inline constexpr int kClipPromotedKnight = 56;
inline constexpr int kClipPromotedSilver = 57;
inline constexpr int kClipHorse = 58;
inline constexpr int kClipDragon = 59;
inline constexpr int kClipKnight = 60;

inline constexpr size_t kWaveHeaderBytes = 44;
inline constexpr uint8_t kSilenceSample = 128;
// One unit of silence is 10 ms; longer requests are cut to 100 units, and 0 units (the shortest
// pause) give 35 bytes.
inline constexpr size_t kSilenceUnitBytes = 110;
inline constexpr int kMaxSilenceUnits = 100;
inline constexpr size_t kShortestSilenceBytes = 35;
// The game takes 11025 bytes a second as 11 bytes a millisecond.
inline constexpr size_t kBytesPerMs = 11;

// One word of a sentence: a clip (or one of the two commands), or a silence of `value` units.
struct Word {
    enum Kind : uint8_t { kClip, kSilence };
    Kind kind;
    int value;
    friend bool operator==(const Word&, const Word&) = default;
};
inline Word Clip(int code) {
    return {Word::kClip, code};
}
inline Word Silence(int units) {
    return {Word::kSilence, units};
}

// The image of a new, empty sentence: the header with data size 0 and RIFF size 36.
std::vector<uint8_t> NewSentenceImage();
// Appends a clip's samples: the data size its bytes 40 to 43 state, never more than the clip
// holds behind its header. Both sizes of the sentence's header grow by what was appended.
void AppendClipSamples(std::vector<uint8_t>& sentence, const uint8_t* clip, size_t clipBytes);
// The bytes of a silence of `units` (below 1: the shortest pause; above 100: 100).
size_t SilenceBytes(int units);
void AppendSilenceSamples(std::vector<uint8_t>& sentence, int units);

// The words of a square (21 to 109): its file, one unit of silence, its rank; none for a cell
// off the board.
void SquareWords(int square, std::vector<Word>& out);
// The words of a notation text after its destination: a 50 ms pause, then the piece, position
// and promotion words found from byte 6 on, each followed by one unit of silence; 打, a final 成
// and 不 (不成) end the sentence without a silence after them. `fieldBytes` bounds the walk when
// the text has no NUL.
void MoveSuffixWords(const char* notation, size_t fieldBytes, std::vector<Word>& out);

}  // namespace voice
