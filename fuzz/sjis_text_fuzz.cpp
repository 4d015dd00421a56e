// Shift-JIS bytes from files and the wire on their way to the screen, and texts typed on screen
// on their way to Shift-JIS: the conversions both ways, the round trips and the prefix cut that
// keeps double-byte characters whole.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/text_sjis.h"

namespace {

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80             ? 1
                   : (b & 0xE0) == 0xC0 ? 2
                   : (b & 0xF0) == 0xE0 ? 3
                   : (b & 0xF8) == 0xF0 ? 4
                                        : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);

    // Stored bytes to the screen: always well-formed UTF-8; what decoded cleanly encodes again,
    // perhaps to another code of the same character, which decodes to the same text.
    bool bad = false;
    const std::string utf8 = plat::SjisToUtf8(bytes, &bad);
    FUZZ_CHECK(IsValidUtf8(utf8));
    if (!bad) {
        std::string sjis;
        FUZZ_CHECK(plat::Utf8ToSjis(utf8, &sjis));
        bool bad2 = true;
        FUZZ_CHECK(plat::SjisToUtf8(sjis, &bad2) == utf8 && !bad2);
    }

    // Typed text to the bytes that get stored: never a byte sequence the reader refuses.
    std::string stored;
    const bool converted = plat::Utf8ToSjis(bytes, &stored);
    bool storedBad = true;
    const std::string shown = plat::SjisToUtf8(stored, &storedBad);
    FUZZ_CHECK(!storedBad);
    if (converted) {
        std::string again;
        FUZZ_CHECK(plat::Utf8ToSjis(shown, &again) && again == stored);
    }

    // A cut at every length keeps whole characters.
    for (size_t max = 0; max <= size && max <= 64; ++max) {
        const size_t n = plat::SjisPrefixLength(bytes, max);
        FUZZ_CHECK(n <= max && n <= size && n + 1 >= std::min(max, size));
        FUZZ_CHECK(plat::SjisPrefixLength(bytes.substr(0, n), n) == n);
    }
    return 0;
}
