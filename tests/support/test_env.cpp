/*
 * Gives a test program its own folders in place of the user's. UsePrivateFolders has to run first:
 * it sets g_root, under which MakeTempDir creates its folders, and registers the removal at exit.
 */
#include "tests/support/test_env.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace testenv {
namespace {
std::string g_root;
int g_counter = 0;

void RemoveRoot() {
    if (g_root.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
}
}  // namespace

void UsePrivateFolders() {
    if (!g_root.empty()) return;
    std::string tmpl = (std::filesystem::temp_directory_path() / "shogi-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    g_root = name.data();
    std::filesystem::create_directories(g_root + "/windows");
    std::filesystem::create_directories(g_root + "/data");
    std::filesystem::create_directories(g_root + "/config");
    setenv("WINDIR", (g_root + "/windows").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_root + "/config").c_str(), 1);
    std::atexit(RemoveRoot);
}

const std::string& TempRoot() {
    return g_root;
}

std::string MakeTempDir(const std::string& stem) {
    // The counter keeps folders with the same stem apart: x-1, then x-2.
    std::string dir = g_root + "/" + stem + "-" + std::to_string(++g_counter);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testenv
