/*
 * Converts between code page 932 and UTF-8 through two iconv descriptors, each opened on first use
 * and shared by later calls. One loop drives both directions and hands each bad sequence to a
 * callback, which writes the substitute and says how many input bytes to skip. Because the
 * descriptors carry state between calls, two threads must not convert in the same direction at
 * once.
 */
#include "platform/text_sjis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace plat {
namespace {

// One conversion descriptor per direction, kept for the program's life.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }

    // Converts all of `in`; on an invalid or unconvertible sequence calls onBad(in, out) which
    // must consume at least one input byte, then goes on.
    template <typename OnBad>
    std::string Run(std::string_view in, OnBad onBad) {
        // Clears any shift state that the previous run left in the shared descriptor.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buf[256];
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1)) {
                // Only the output buffer is full: src and left have already advanced, so the next
                // round goes on from there.
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL (a truncated sequence at the end)
                size_t skip = onBad(std::string_view(src, left), out);
                src += skip;
                left -= skip;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& ToUtf8() {
    static Converter c("UTF-8", "CP932");
    return c;
}
Converter& ToSjis() {
    static Converter c("CP932", "UTF-8");
    return c;
}

size_t Utf8SeqLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis, bool* hadInvalid) {
    bool bad = false;
    std::string out = ToUtf8().Run(sjis, [&](std::string_view, std::string& o) {
        bad = true;
        o += "\xEF\xBF\xBD";
        // Skipping a single byte keeps what follows a bad lead byte: 0x81 0x20 gives U+FFFD and
        // then the space.
        return size_t{1};
    });
    if (hadInvalid) *hadInvalid = bad;
    return out;
}

bool Utf8ToSjis(std::string_view utf8, std::string* out) {
    bool ok = true;
    *out = ToSjis().Run(utf8, [&](std::string_view rest, std::string& o) {
        ok = false;
        o += '?';
        size_t n = Utf8SeqLength(static_cast<unsigned char>(rest[0]));
        // The whole character is skipped, so a four-byte one gives a single '?'; the cap covers a
        // sequence cut off at the end.
        return n <= rest.size() ? n : rest.size();
    });
    return ok;
}

std::string Sjis(std::string_view utf8) {
    std::string out;
    Utf8ToSjis(utf8, &out);
    return out;
}

size_t SjisPrefixLength(std::string_view s, size_t maxBytes) {
    size_t i = 0;
    while (i < s.size()) {
        size_t n = IsSjisLeadByte(static_cast<uint8_t>(s[i])) ? 2 : 1;
        // For 'A' 0x82 0xA0 and maxBytes 2, the pair would end at 3, so the result is 1. A lone
        // lead byte ending `s` is left out too.
        if (i + n > maxBytes || i + n > s.size()) break;
        i += n;
    }
    return i;
}

}  // namespace plat
