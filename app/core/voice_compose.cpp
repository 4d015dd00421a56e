/*
 * Builds a spoken sentence in two separate steps. The first turns a square or a notation text into
 * a list of clip codes and silences; the second appends samples to a WAVE image held in memory.
 * Each append also raises both size fields of the header, so header and samples agree after every
 * call. The append functions leave a buffer shorter than a header untouched.
 */
#include "app/core/voice_compose.h"

#include <algorithm>
#include <cstring>

#include "app/core/notation.h"
#include "rules/types.h"

namespace voice {
namespace {

constexpr size_t kRiffSizeAt = 4;
constexpr size_t kDataSizeAt = 40;

// Reading byte by byte makes alignment and the machine's byte order irrelevant. The top byte is
// widened first because 128 or more shifted by 24 does not fit a signed int.
uint32_t Get32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Adds `n` to the RIFF size and the data size of the sentence's header.
void GrowSizes(std::vector<uint8_t>& sentence, size_t n) {
    // Callers insert samples first, which may move the vector's storage, so the pointer is fetched
    // only here.
    uint8_t* h = sentence.data();
    Put32(h + kRiffSizeAt, Get32(h + kRiffSizeAt) + static_cast<uint32_t>(n));
    Put32(h + kDataSizeAt, Get32(h + kDataSizeAt) + static_cast<uint32_t>(n));
}

bool IsWord(const char* c, const uint8_t (&cell)[4]) {
    return static_cast<uint8_t>(c[0]) == cell[0] && static_cast<uint8_t>(c[1]) == cell[1];
}

// The clip of a position word or an unpromoted piece name; -1 for any other character.
int WordClip(const char* c) {
    static constexpr struct {
        NotationWord word;
        int clip;
    } kWords[] = {
        {kWordUp, kClipUp},
        {kWordBack, kClipBack},
        {kWordStraight, kClipStraight},
        {kWordRight, kClipRight},
        {kWordLeft, kClipLeft},
        {kWordGo, kClipGo},
        {kWordSideways, kClipSideways},
        {kWordKing, kClipKing},
        {kWordRook, kClipRook},
        {kWordBishop, kClipBishop},
        {kWordGold, kClipGold},
        {kWordPawn, kClipPawn},
        {kWordDragon, kClipDragon},
        {kWordHorse, kClipHorse},
        {kWordTokin, kClipTokin},
    };
    for (const auto& w : kWords)
        if (IsWord(c, NotationWords[w.word])) return w.clip;
    return -1;
}

// The pieces that have a promoted name of two characters (成銀, 成桂, 成香).
int PieceClip(const char* c, bool promoted) {
    if (IsWord(c, NotationWords[kWordSilver])) return promoted ? kClipPromotedSilver : kClipSilver;
    if (IsWord(c, NotationWords[kWordKnight])) return promoted ? kClipPromotedKnight : kClipKnight;
    if (IsWord(c, NotationWords[kWordLance])) return promoted ? kClipPromotedLance : kClipLance;
    return -1;
}

}  // namespace

std::vector<uint8_t> NewSentenceImage() {
    std::vector<uint8_t> h(kWaveHeaderBytes);
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36. The vector starts zeroed, so
    // the data size at byte 40 is already 0.
    Put32(h.data() + 4, 36);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    Put32(h.data() + 16, 16);
    h[20] = 1;  // PCM
    h[22] = 1;  // one channel
    Put32(h.data() + 24, 11025);
    Put32(h.data() + 28, 11025);
    h[32] = 1;  // bytes a sample frame
    h[34] = 8;  // bits a sample
    std::memcpy(h.data() + 36, "data", 4);
    return h;
}

void AppendClipSamples(std::vector<uint8_t>& sentence, const uint8_t* clip, size_t clipBytes) {
    if (!clip || clipBytes < kWaveHeaderBytes || sentence.size() < kWaveHeaderBytes) return;
    const size_t stated = Get32(clip + kDataSizeAt);
    // A stated size beyond the buffer is cut: 5000 stated in a clip of 1044 bytes appends 1000.
    // The length check above keeps the subtraction from wrapping.
    const size_t n = std::min(stated, clipBytes - kWaveHeaderBytes);
    sentence.insert(sentence.end(), clip + kWaveHeaderBytes, clip + kWaveHeaderBytes + n);
    GrowSizes(sentence, n);
}

// 5 units give 550 bytes (50 ms); 250 units are cut to 100 and give 11000.
size_t SilenceBytes(int units) {
    if (units < 1) return kShortestSilenceBytes;
    return static_cast<size_t>(std::min(units, kMaxSilenceUnits)) * kSilenceUnitBytes;
}

void AppendSilenceSamples(std::vector<uint8_t>& sentence, int units) {
    if (sentence.size() < kWaveHeaderBytes) return;
    const size_t n = SilenceBytes(units);
    sentence.insert(sentence.end(), n, kSilenceSample);
    GrowSizes(sentence, n);
}

void SquareWords(int square, std::vector<Word>& out) {
    if (!IsBoardSquare(square)) return;
    // File 7, rank 6 becomes clip 6, one unit of silence, clip 14.
    out.push_back(Clip(kClipFirstFile + SquareFile(square) - 1));
    out.push_back(Silence(1));
    out.push_back(Clip(kClipFirstRank + SquareRank(square) - 1));
}

void MoveSuffixWords(const char* notation, size_t fieldBytes, std::vector<Word>& out) {
    out.push_back(Silence(5));
    bool promoted = false;
    for (size_t i = 6; i + 1 < fieldBytes && notation[i] != 0; i += 2) {
        const char* c = notation + i;
        if (IsWord(c, NotationMarks[kMarkDrop])) {
            out.push_back(Clip(kClipDrop));
            return;
        }
        if (IsWord(c, NotationMarks[kMarkPromote])) {
            // 成 at the end is the move's promotion; before another character it belongs to a piece
            // name. 銀成 gives clip 49, silence 1, clip 27, while 成銀 gives silence 1, clip 57,
            // silence 1.
            const bool last = i + 2 >= fieldBytes || notation[i + 2] == 0;
            if (last) {
                out.push_back(Clip(kClipPromote));
                return;
            }
            promoted = true;  // 成銀, 成桂, 成香: the piece name follows
        } else if (IsWord(c, NotationWords[kWordNot])) {
            // Returning here leaves the 成 of 不成 unread, so it is not spoken as a promotion.
            out.push_back(Clip(kClipNoPromote));
            return;
        } else if (int clip = PieceClip(c, promoted); clip >= 0) {
            out.push_back(Clip(clip));
            promoted = false;
        } else if (clip = WordClip(c); clip >= 0) {
            out.push_back(Clip(clip));
        }
        // A character that matches no word still adds this unit.
        out.push_back(Silence(1));
    }
}

}  // namespace voice
