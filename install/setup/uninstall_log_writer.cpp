/*
 * Builds the uninstall log in memory as one byte string, every entry passing through the same
 * appending function.
 */
#include "install/setup/uninstall_log_writer.h"

void WriteUninstallEntry(std::string* log, std::string_view text) {
    log->append(text);
    // The 0 byte is the only boundary between entries, so text containing one would read back as
    // two.
    log->push_back('\0');
}

void WriteUninstallList(std::string* log, const std::vector<std::string>& list, bool reverse) {
    if (reverse) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) WriteUninstallEntry(log, *it);
    } else {
        for (const auto& e : list) WriteUninstallEntry(log, e);
    }
}

std::string UninstallLogBytes(std::string_view title, const std::vector<std::string>& files,
                              const std::vector<std::string>& folders,
                              const std::vector<std::string>& registry) {
    std::string log;
    WriteUninstallEntry(&log, "APP_TITLE|" + std::string(title));
    WriteUninstallList(&log, files, false);
    // Folders made as /a, then /a/b are written /a/b first, so a child precedes its parent.
    WriteUninstallList(&log, folders, true);
    WriteUninstallList(&log, registry, false);
    return log;
}
