/*
 * Works only on the strings and numbers passed in and keeps no state, so a text or the recent
 * numbers can be prepared before anything is sent or stored.
 */
#include "link/core/link_texts.h"

#include <algorithm>

namespace {

std::string Without(std::string_view text, std::string_view drop) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (drop.find(c) == std::string_view::npos) out.push_back(c);
    return out;
}

}  // namespace

bool UpdateDialList(DialList& list, const std::string& number) {
    if (number.size() > kDialNumberMaxBytes) return false;
    // Without a match among the first nine, the tenth entry is the one dropped, so it needs no
    // comparison of its own.
    int found = kDialListSize - 1;
    for (int i = 0; i < kDialListSize - 1; ++i) {
        if (list[i] == number) {
            found = i;
            break;
        }
    }
    for (int i = found; i > 0; --i) list[i] = std::move(list[i - 1]);
    list[0] = number;
    return true;
}

int DialListEntriesToWrite(const DialList& list) {
    int n = 0;
    while (n < kDialListSize && !list[n].empty()) ++n;
    return n;
}

int ChatListCapacity(int listHeight, int itemHeight) {
    if (itemHeight <= 0) return 1;
    return std::max(1, listHeight / itemHeight);
}

std::string WithoutCommandBreaks(std::string_view text) {
    // The explicit length 4 is needed because the NUL inside the literal would otherwise end the
    // view after LF.
    return Without(text, std::string_view("\r\n\0\t", 4));
}

std::string WithoutChatBreaks(std::string_view text) {
    return Without(text, std::string_view("\r\n\0", 3));
}
