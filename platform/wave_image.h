// WAVE images in memory: their format, where their samples lie and how long they play. Needs no
// sound device.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

struct WaveInfo {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
};

// The format and the samples of a PCM WAVE image (1 or 2 channels, 8 or 16 bits); false when
// the image is none or a chunk runs past its end.
bool ParseWave(const uint8_t* wave, size_t size, WaveInfo* info);

// The playing length of a WAVE image in milliseconds, or -1 when it is not a PCM WAVE.
int WaveLengthMs(const uint8_t* wave, size_t size);

}  // namespace plat
