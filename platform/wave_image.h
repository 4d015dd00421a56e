// WAVE images in memory: their format, where their samples lie and how long they play. The RIFF
// chunks are walked with every stated length checked against the image. Needs no sound device.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

struct WaveInfo {
    int channels = 0;               // 1 or 2
    int rate = 0;                   // samples per second, above 0
    int bits = 0;                   // 8 (unsigned) or 16 (signed, little-endian)
    const uint8_t* data = nullptr;  // the samples, inside the image
    uint32_t dataSize = 0;          // bytes of samples; a "data" chunk cut short ends the image
};

// The format and the samples of a PCM WAVE image (1 or 2 channels, 8 or 16 bits); false when
// the image is none or a chunk runs past its end. `info` is changed only on success.
bool ParseWave(const uint8_t* wave, size_t size, WaveInfo* info);

// The playing length of the samples in milliseconds (at most INT_MAX).
int WaveLengthMs(const WaveInfo& info);
// The playing length of a WAVE image in milliseconds, or -1 when it is not a PCM WAVE.
int WaveLengthMs(const uint8_t* wave, size_t size);

}  // namespace plat
