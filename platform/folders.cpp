/*
 * Works out folder paths from environment variables, looked up again on each call, with fixed
 * fallbacks when they are unset.
 */
#include "platform/folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern char* program_invocation_short_name;

namespace plat {
namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset, so callers test only for empty.
    return v && *v ? std::string(v) : std::string();
}

std::string DataHome() {
    std::string x = Env("XDG_DATA_HOME");
    if (!x.empty()) return x;
    std::string home = Env("HOME");
    if (home.empty()) home = "/tmp";
    return JoinPath(home, ".local/share");
}

std::string ConfigHome() {
    std::string x = Env("XDG_CONFIG_HOME");
    if (!x.empty()) return x;
    std::string home = Env("HOME");
    if (home.empty()) home = "/tmp";
    return JoinPath(home, ".config");
}

// A failure goes into `ec` instead of being thrown, and the path is returned either way.
std::string Made(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace

std::string JoinPath(const std::string& dir, const std::string& name) {
    // No slash is added to an empty folder: that would turn a relative name into one at the root.
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string WindowsDir() {
    std::string w = Env("WINDIR");
    if (!w.empty()) return Made(w);
    return Made(JoinPath(DataHome(), "vostrane/windows"));
}

std::string ApplicationsDir() {
    return JoinPath(DataHome(), "applications");
}

std::string AutostartDir() {
    return JoinPath(ConfigHome(), "autostart");
}

// The C library sets this name from the command the process was started with, so a renamed or
// linked program reports its new name.
std::string ExecutableName() {
    return program_invocation_short_name ? program_invocation_short_name : "shogi";
}

}  // namespace plat
