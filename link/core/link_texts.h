// Texts that the user types for link play and that go out on the line or into the settings file:
// the recent dial numbers, the chat lists' length, and what the typed texts may not hold.
// Byte strings (Shift-JIS or UTF-8 alike: the bytes removed never occur inside a character).
#pragma once
#include <array>
#include <string>
#include <string_view>

// The ten recent numbers of "DialList1" to "DialList10", newest first; empty when unused.
inline constexpr int kDialListSize = 10;
using DialList = std::array<std::string, kDialListSize>;
// A dial number holds at most this many Shift-JIS bytes.
inline constexpr size_t kDialNumberMaxBytes = 127;

// The list after `number` was dialled: the first of entries 1 to 9 equal to it, else entry 10,
// is dropped, the entries above it move down one place, and the number goes on top. False, with
// the list unchanged, for a number over kDialNumberMaxBytes.
bool UpdateDialList(DialList& list, const std::string& number);
// How many entries are written back: those from the top up to the first empty one.
int DialListEntriesToWrite(const DialList& list);

// The lines a chat list shows: its height over its line height (at least one line is kept).
int ChatListCapacity(int listHeight, int itemHeight);

// Without CR, LF, NUL and tab: a dial number or a modem initialisation string, where a line
// break would end the modem command early or split the settings file's line.
std::string WithoutCommandBreaks(std::string_view text);
// Without NUL, CR and LF: a chat line, which the partner's receiver would end there, taking the
// rest for messages.
std::string WithoutChatBreaks(std::string_view text);
