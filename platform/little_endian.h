// Little-endian words of file images (WAVE, bitmaps), read byte by byte at any alignment.
#pragma once
#include <cstdint>

namespace plat {

inline uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

}  // namespace plat
