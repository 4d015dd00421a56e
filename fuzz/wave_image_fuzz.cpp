// A WAVE image as the sound layer takes it: the chunk walk with its stated sizes, the format it
// accepts and the samples and playing length it hands to the player.
#include "fuzz/fuzz_check.h"
#include "platform/wave_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::WaveInfo info;
    const bool ok = plat::ParseWave(data, size, &info);
    FUZZ_CHECK(plat::WaveLengthMs(data, size) == (ok ? plat::WaveLengthMs(info) : -1));
    if (!ok) return 0;
    FUZZ_CHECK(info.channels == 1 || info.channels == 2);
    FUZZ_CHECK(info.bits == 8 || info.bits == 16);
    FUZZ_CHECK(info.rate > 0);
    // The samples lie inside the image; the player copies all of them.
    FUZZ_CHECK(info.data >= data + 12 && info.data <= data + size);
    FUZZ_CHECK(info.dataSize <= size_t(data + size - info.data));
    // Every sample is read, so that the address sanitizer sees the whole range.
    volatile uint8_t last = 0;
    for (uint32_t i = 0; i < info.dataSize; ++i) last = info.data[i];
    (void)last;
    FUZZ_CHECK(plat::WaveLengthMs(info) >= 0);
    return 0;
}
