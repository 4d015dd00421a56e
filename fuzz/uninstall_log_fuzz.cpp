// The uninstall log as the uninstall program reads it: the log in place of the one that an
// install of the product wrote, every entry parsed, and the removal run over the installed
// in-memory tree, which fails the run on any path outside the folders an install may use. Then
// the scheduled deletion of the program's own file, and the registry written and read back.
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/install_host.h"
#include "install/common/install_error.h"
#include "install/uninstall/uninstall_engine.h"
#include "platform/registry.h"

namespace {

struct Installed {
    fuzz::ConfinedFileSystem fs;
    plat::MemoryRegistryStore registry;
};

const Installed& Product() {
    static const Installed installed = [] {
        Installed i;
        fuzz::MakeDisc(i.fs, plat::Sjis(fuzz::kProductScript));
        fuzz::YesUi ui;
        RecordingProgress progress;
        InstallHost host{i.fs, i.registry, ui, progress, "/win", "/apps", "/autostart"};
        TInstallClass e(host, fuzz::kScriptPath);
        FUZZ_CHECK(fuzz::InstallProduct(e));
        FUZZ_CHECK(i.fs.Find(fuzz::kInstalledLog) != nullptr);
        return i;
    }();
    return installed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Installed run = Product();
    run.fs.AddFile(fuzz::kInstalledLog, std::string(fuzz::Bytes(data, size)));
    fuzz::YesUi ui;
    RecordingProgress progress;
    UninstallHost host{run.fs, run.registry, ui,          progress,
                       "/win", "/apps",      fuzz::kHome, "/win/VOSCLEAN"};
    try {
        TUninstallClass u(host, fuzz::kInstalledLog);
        u.IsInstallLog();
        std::string p1, p2, p3, p4;
        for (int i = 0; i < u.FCount; ++i) {
            u.ReadCommand(i);
            u.SplitParams(u.FCmd.FParam1, &p1, &p2, &p3, &p4);
        }
        u.Execute();
    } catch (const InstallError&) {
        // The removal ends with the message; what it removed so far is gone.
    }
    FUZZ_CHECK(!progress.visible);
    RunOwnScheduledDeletion(run.fs, "/win", "/win/VOSCLEAN");
    for (const auto& [path, node] : run.fs.Nodes()) FUZZ_CHECK(fuzz::IsLookable(path));
    FUZZ_CHECK(run.fs.Find(fuzz::kHome) != nullptr);

    const std::string text = run.registry.Tree().Text();
    plat::RegistryTree back;
    std::string error;
    FUZZ_CHECK(back.Parse(text, &error));
    FUZZ_CHECK(back.Text() == text);
    return 0;
}
