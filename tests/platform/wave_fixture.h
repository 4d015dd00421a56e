// PCM WAVE images with the plain 44-byte header, for the sound layer's tests.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace wavefix {

// `dataBytes` samples of silence at the given format; the "data" chunk states `statedBytes`
// (by default the bytes that are there).
inline std::vector<uint8_t> Wave(uint32_t rate, uint16_t channels, uint16_t bits,
                                 uint32_t dataBytes, int64_t statedBytes = -1) {
    const uint32_t stated = statedBytes < 0 ? dataBytes : uint32_t(statedBytes);
    std::vector<uint8_t> w(44 + dataBytes, bits == 8 ? 0x80 : 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) w[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        w[at] = static_cast<uint8_t>(v);
        w[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    const uint16_t block = static_cast<uint16_t>(channels * (bits / 8));
    std::memcpy(&w[0], "RIFF", 4);
    put32(4, 36 + stated);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, channels);
    put32(24, rate);
    put32(28, rate * block);
    put16(32, block);
    put16(34, bits);
    std::memcpy(&w[36], "data", 4);
    put32(40, stated);
    return w;
}

// An 8-bit mono 11025 Hz clip of `ms` milliseconds, the game's own format.
inline std::vector<uint8_t> Clip(int ms) {
    return Wave(11025, 1, 8, static_cast<uint32_t>(11025 * ms / 1000));
}

}  // namespace wavefix
