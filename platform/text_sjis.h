// Shift-JIS (code page 932) text. Everything the programs store, send or count in bytes stays
// Shift-JIS; it becomes Unicode only on its way to the screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// To UTF-8 for the screen: bytes that are not Shift-JIS become U+FFFD; *hadInvalid tells.
std::string SjisToUtf8(std::string_view sjis, bool* hadInvalid = nullptr);

// To Shift-JIS for a file or the wire: false when some character has no Shift-JIS form (it is
// written as '?'), so the caller can refuse rather than store a damaged text.
bool Utf8ToSjis(std::string_view utf8, std::string* out);

// Shift-JIS for a text known to convert (the program's own literals); unconvertible
// characters become '?'.
std::string Sjis(std::string_view utf8);

// First byte of a double-byte character.
inline bool IsSjisLeadByte(uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The longest prefix of `s` of at most `maxBytes` bytes that does not end inside a double-byte
// character.
size_t SjisPrefixLength(std::string_view s, size_t maxBytes);

}  // namespace plat
