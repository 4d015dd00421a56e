// The install programs' world for their fuzz targets: an in-memory tree that fails the run on any
// path outside the folders an install may use, answers that say yes, and the product's install.
#pragma once
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "install/common/install_fakes.h"
#include "install/setup/install_engine.h"
#include "platform/text_sjis.h"

namespace fuzz {

// The folders of the run. The disc is only read; the others may be written below.
inline const char* const kDisc = "/disc";
inline const char* const kWritable[] = {"/inst", "/win", "/apps", "/autostart"};
// The user's home folder: no run may touch it or anything in it.
inline const char* const kHome = "/home/user";

inline bool Below(const std::string& path, const std::string& folder) {
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}
inline bool IsWritable(const std::string& path) {
    for (const char* f : kWritable)
        if (Below(path, f)) return true;
    return false;
}
inline bool IsReadable(const std::string& path) {
    return Below(path, kDisc) || IsWritable(path);
}
// Looking at "/", at the folders and at the home folder and its parent finds nothing the run
// must not know; the home folder's contents are out of bounds.
inline bool IsLookable(const std::string& path) {
    return path == "/" || IsReadable(path) || Below(kHome, path);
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

inline constexpr char kScriptPath[] = "/disc/SHOGI.INS";
inline const std::string kInstalledLog = plat::Sjis("/inst/Program Files/将棋/BRSRASGI.INU");

// A script of the product's form with a line of every kind an install logs (UTF-8).
inline constexpr char kProductScript[] =
    "; Brisora shogi\r\nAPP_TITLE:Brisora 将棋\r\nAPP_GROUP:Brisora\r\n(SHOGI)\r\n"
    "NES_SIZE:1000\r\nSOURCE_FOLDER:SHOGI\r\nINST_EXEC:shogi|\t|SHOGI|将棋\r\n"
    "INST_DATA:JSK1.DAT\r\nMAKE_FOLDER:doc\r\nINST_SCUT:shogi.html|doc|\t|説明書\r\n"
    "MAKE_WINFOLDER:vostrane\r\n"
    "CREATE_REG:HKEY_CURRENT_USER|Records|\\Software\\Olvenia Inc.\\将棋\\Settings|?0records\r\n"
    "UNINST:shogi.INI\r\n[EOF]\r\n";

// The disc: the script and the product's files.
inline void MakeDisc(MemoryFileSystem& fs, std::string_view script) {
    fs.AddFile(kScriptPath, std::string(script));
    fs.AddFile("/disc/SHOGI/shogi", "game", {}, 0755);
    fs.AddFile("/disc/SHOGI/JSK1.DAT", "book");
    fs.AddFile("/disc/SHOGI/shogi.html", "help");
    fs.AddFile("/disc/SHOGI/VOSCLEAN", "uninstaller", {}, 0755);
    fs.AddFolder("/disc/SHOGI/doc");
    for (const char* f : kWritable) fs.AddFolder(f);
    fs.AddFolder(kHome);
}

// The product's block installed as setup installs it, with its uninstall log kInstalledLog.
inline bool InstallProduct(TInstallClass& e) {
    e.FCompanyKey = plat::Sjis("Olvenia Inc.\\将棋");
    return e.Execute("/disc/", plat::Sjis("/inst/Program Files/将棋"), "SHOGI", "BRSRASGI.INU",
                     "SHOGI\\VOSCLEAN", plat::Sjis("Brisora(将棋)"), true);
}

}  // namespace fuzz
