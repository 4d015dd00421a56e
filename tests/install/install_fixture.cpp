/*
 * Builds a throwaway tree with a file-backed registry, runs the install engine on it and reads the
 * outcome back. The constructor names the folders and wires one host from the file system,
 * registry, scripted UI and progress recorder; engines made by Engine() share that host, so a
 * second run sees what the first left. Tests write the disc's script and files, call Engine() and
 * Install(), then look at files, registry values and the split log. Paths held here are native and
 * go through S() where the engine takes them.
 */
#include "tests/install/install_fixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/text_sjis.h"
#include "tests/support/test_env.h"

namespace installtest {

namespace fsys = std::filesystem;

std::string S(const std::string& utf8) {
    return plat::Sjis(utf8);
}

// The error_code overloads keep a missing root from throwing: the iterator then equals the end and
// the listing is empty. Mode bits are printed in decimal, so a 0644 file holding "book" reads
// "file 420 book".
Listing ListTree(const std::string& root) {
    Listing out;
    std::error_code ec;
    for (auto it = fsys::recursive_directory_iterator(root, ec);
         it != fsys::recursive_directory_iterator(); it.increment(ec)) {
        const fsys::path& p = it->path();
        std::string rel = p.lexically_relative(root).string();
        struct stat st;
        // lstat describes a link itself, so a dangling link is listed too.
        if (::lstat(p.c_str(), &st) != 0) continue;
        Entry e;
        if (S_ISLNK(st.st_mode)) {
            e.what = "link " + fsys::read_symlink(p).string();
        } else if (S_ISDIR(st.st_mode)) {
            e.what = "folder";
        } else {
            std::string bytes;
            plat::ReadWholeFile(p.string(), &bytes);
            e.what = "file " + std::to_string(st.st_mode & 0777) + " " + bytes;
        }
        out[rel] = e;
    }
    return out;
}

// The first pass finds added and changed paths, the second the removed ones, so no path appears
// twice and removals come last.
std::vector<std::string> Changed(const Listing& before, const Listing& after) {
    std::vector<std::string> out;
    for (const auto& [path, e] : after) {
        auto it = before.find(path);
        if (it == before.end() || !(it->second == e)) out.push_back(path);
    }
    for (const auto& [path, e] : before)
        if (!after.count(path)) out.push_back(path);
    return out;
}

InstallTree::InstallTree() {
    root = testenv::MakeTempDir("install");
    win = root + "/windows";
    apps = root + "/data/applications";
    autostart = root + "/config/autostart";
    disc = root + "/disc";
    // The applications and autostart folders are named above but not made here.
    fsys::create_directories(win);
    fsys::create_directories(disc + "/SHOGI");
    registry = std::make_unique<plat::FileRegistryStore>(win + "/REGISTRY.REG");
    // Built last because it dereferences the registry pointer.
    host.reset(new InstallHost{fs, *registry, ui, progress, S(win), S(apps), S(autostart)});
}

void InstallTree::WriteScript(const std::string& utf8) {
    WriteFile("disc/SHOGI.INS", S(utf8));
}

void InstallTree::WriteFile(const std::string& relative, const std::string& bytes, unsigned mode) {
    fsys::path p = fsys::path(root) / relative;
    fsys::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, before chmod sets the exact bits
    // regardless of the umask.
    std::ofstream(p, std::ios::binary) << bytes;
    ::chmod(p.c_str(), mode);
}

std::string InstallTree::ReadFile(const std::string& relative) const {
    std::string bytes;
    plat::ReadWholeFile(root + "/" + relative, &bytes);
    return bytes;
}

bool InstallTree::Exists(const std::string& relative) const {
    struct stat st;
    return ::lstat((root + "/" + relative).c_str(), &st) == 0;
}

std::unique_ptr<TInstallClass> InstallTree::Engine() {
    auto e = std::make_unique<TInstallClass>(*host, S(disc + "/SHOGI.INS"));
    e->FCompanyKey = S("Olvenia Inc.\\将棋");
    return e;
}

bool InstallTree::Install(TInstallClass& e, const std::string& dest, const std::string& logName) {
    return e.Execute(S(disc + "/"), S(dest), "SHOGI", logName, "SHOGI\\VOSCLEAN",
                     S("Brisora(将棋)"), false);
}

std::optional<std::string> InstallTree::Text(plat::RegRoot r, const std::string& key,
                                             const std::string& name) {
    std::optional<std::string> out;
    std::string error;
    EXPECT_TRUE(registry->Read(
        [&](const plat::RegistryTree& t) {
            const plat::RegValue* v = t.FindValue(r, key, name);
            if (v && v->type == plat::RegValue::Type::Text) out = v->text;
        },
        &error))
        << error;
    return out;
}

// The stored dword is unsigned; the cast makes 0xFFFFFFFF come back as -1. A missing value or one
// of another type gives nothing.
std::optional<int32_t> InstallTree::Integer(plat::RegRoot r, const std::string& key,
                                            const std::string& name) {
    std::optional<int32_t> out;
    std::string error;
    EXPECT_TRUE(registry->Read(
        [&](const plat::RegistryTree& t) {
            const plat::RegValue* v = t.FindValue(r, key, name);
            if (v && v->type == plat::RegValue::Type::Dword) out = static_cast<int32_t>(v->dword);
        },
        &error))
        << error;
    return out;
}

bool InstallTree::KeyExists(plat::RegRoot r, const std::string& key) {
    bool exists = false;
    std::string error;
    registry->Read([&](const plat::RegistryTree& t) { exists = t.KeyExists(r, key); }, &error);
    return exists;
}

// "a\0b\0" gives a and b, "a\0b" gives a and the marker, and no bytes give an empty list.
std::vector<std::string> LogEntries(const std::string& bytes) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') {
            out.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    if (start < bytes.size()) out.push_back("<unterminated>");
    return out;
}

}  // namespace installtest
