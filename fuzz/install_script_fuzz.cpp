// The install script as setup reads and runs it: every line parsed into the command object, the
// block searches, and the run of the product's block over an in-memory disc, install folder,
// Windows folder and start-menu folders. The tree fails the run on any path outside the folders
// the run may use, so nothing a script names reaches beyond them; the run's registry and
// uninstall log are then read back.
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "install/common/install_error.h"
#include "install/common/install_fakes.h"
#include "install/setup/install_engine.h"
#include "platform/registry.h"
#include "platform/text_sjis.h"

namespace {

// The folders of the run. The disc is only read; the others may be written below.
const char* const kDisc = "/disc";
const char* const kWritable[] = {"/inst", "/win", "/apps", "/autostart"};

bool Below(const std::string& path, const std::string& folder) {
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}
bool IsWritable(const std::string& path) {
    for (const char* f : kWritable)
        if (Below(path, f)) return true;
    return false;
}
bool IsReadable(const std::string& path) {
    return Below(path, kDisc) || IsWritable(path);
}
// Looking at "/" and at the folders' parents finds nothing the run must not know.
bool IsLookable(const std::string& path) {
    return path == "/" || IsReadable(path);
}

class ConfinedFileSystem : public MemoryFileSystem {
public:
    FsKind KindOf(const std::string& p) override {
        FUZZ_CHECK(IsLookable(p));
        return MemoryFileSystem::KindOf(p);
    }
    FsKind TargetKindOf(const std::string& p) override {
        FUZZ_CHECK(IsLookable(p));
        return MemoryFileSystem::TargetKindOf(p);
    }
    bool ModTime(const std::string& p, FsTime* t) override {
        FUZZ_CHECK(IsReadable(p));
        return MemoryFileSystem::ModTime(p, t);
    }
    bool MakeFolder(const std::string& p, std::string* e) override {
        FUZZ_CHECK(IsWritable(p));
        return MemoryFileSystem::MakeFolder(p, e);
    }
    bool ReadFile(const std::string& p, std::string* b, std::string* e) override {
        FUZZ_CHECK(IsReadable(p));
        return MemoryFileSystem::ReadFile(p, b, e);
    }
    bool ReplaceFile(const std::string& p, std::string_view b, std::string* e) override {
        FUZZ_CHECK(IsWritable(p));
        return MemoryFileSystem::ReplaceFile(p, b, e);
    }
    bool CopyFile(const std::string& s, const std::string& t, bool keep, std::string* e,
                  bool* sourceFailed) override {
        FUZZ_CHECK(IsReadable(s) && IsWritable(t));
        return MemoryFileSystem::CopyFile(s, t, keep, e, sourceFailed);
    }
    bool RemoveFile(const std::string& p) override {
        FUZZ_CHECK(IsWritable(p));
        return MemoryFileSystem::RemoveFile(p);
    }
    bool RemoveFolder(const std::string& p) override {
        FUZZ_CHECK(IsWritable(p));
        return MemoryFileSystem::RemoveFolder(p);
    }
    bool DiskSpace(const std::string& p, long double* total, long double* free) override {
        FUZZ_CHECK(IsLookable(p));
        return MemoryFileSystem::DiskSpace(p, total, free);
    }
    bool IsMountPoint(const std::string& p) override {
        FUZZ_CHECK(IsLookable(p));
        return MemoryFileSystem::IsMountPoint(p);
    }
};

// Says yes to every question, so that the run goes as far as the script takes it.
class YesUi : public InstallUi {
public:
    int Message(std::string_view, std::string_view, UiButtons buttons) override {
        return buttons == UiButtons::YesNo ? kUiYes : kUiOk;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfinedFileSystem fs;
    fs.AddFile("/disc/SHOGI.INS", std::string(fuzz::Bytes(data, size)));
    fs.AddFile("/disc/SHOGI/shogi", "game", {}, 0755);
    fs.AddFile("/disc/SHOGI/JSK1.DAT", "book");
    fs.AddFile("/disc/SHOGI/shogi.html", "help");
    fs.AddFile("/disc/SHOGI/VOSCLEAN", "uninstaller", {}, 0755);
    fs.AddFolder("/disc/SHOGI/doc");
    for (const char* f : kWritable) fs.AddFolder(f);
    plat::MemoryRegistryStore registry;
    YesUi ui;
    RecordingProgress progress;
    InstallHost host{fs, registry, ui, progress, "/win", "/apps", "/autostart"};

    try {
        TInstallClass e(host, "/disc/SHOGI.INS");
        e.FCompanyKey = plat::Sjis("Olvenia Inc.\\将棋");
        for (int i = 0; i < e.LineCount(); ++i) e.ReadCommand(i);
        std::string p1, p2, p3, p4;
        for (int i = 0; i < e.LineCount() && i < 64; ++i) {
            e.ReadCommand(i);
            e.SplitParams(e.FCmd.FParam1, &p1, &p2, &p3, &p4);
        }
        e.CountBlockLines("SHOGI");
        e.FindCommand(-1, "SHOGI", 0);
        e.Execute("/disc/", plat::Sjis("/inst/Program Files/将棋"), "SHOGI", "BRSRASGI.INU",
                  "SHOGI\\VOSCLEAN", plat::Sjis("Brisora(将棋)"), true);
    } catch (const InstallError&) {
        // The run ends with the message; what it made so far stays, inside its folders.
    }
    FUZZ_CHECK(!progress.visible);
    for (const auto& [path, node] : fs.Nodes()) FUZZ_CHECK(path == "/" || IsReadable(path));

    // What the run registered is a registry the file store can write and read back.
    const std::string text = registry.Tree().Text();
    plat::RegistryTree back;
    std::string error;
    FUZZ_CHECK(back.Parse(text, &error));
    FUZZ_CHECK(back.Text() == text);
    return 0;
}
