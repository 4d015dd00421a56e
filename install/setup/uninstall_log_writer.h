// The uninstall log "BRSRASGI.INU": Shift-JIS entries each ended by one 0 byte, fields separated
// by '|', nothing before the first entry or after the last.
#pragma once
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kUninstallLogName[] = "BRSRASGI.INU";

// Appends one entry whole, at any length.
void WriteUninstallEntry(std::string* log, std::string_view text);
// Appends every entry of a list, first to last, or last to first when `reverse`.
void WriteUninstallList(std::string* log, const std::vector<std::string>& list, bool reverse);
// The whole log: "APP_TITLE|" + title, the files in order, the folders reversed (the last made
// goes first), the registry entries in order.
std::string UninstallLogBytes(std::string_view title, const std::vector<std::string>& files,
                              const std::vector<std::string>& folders,
                              const std::vector<std::string>& registry);
