// The install script as setup reads and runs it: every line parsed into the command object, the
// block searches, and the run of the product's block over an in-memory disc, install folder,
// Windows folder and start-menu folders. The tree fails the run on any path outside the folders
// the run may use, so nothing a script names reaches beyond them; the run's registry and
// uninstall log are then read back.
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/install_host.h"
#include "install/common/install_error.h"
#include "install/common/install_fakes.h"
#include "install/setup/install_engine.h"
#include "install/uninstall/uninstall_engine.h"
#include "platform/registry.h"
#include "platform/text_sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ConfinedFileSystem fs;
    fuzz::MakeDisc(fs, fuzz::Bytes(data, size));
    plat::MemoryRegistryStore registry;
    fuzz::YesUi ui;
    RecordingProgress progress;
    InstallHost host{fs, registry, ui, progress, "/win", "/apps", "/autostart"};

    try {
        TInstallClass e(host, fuzz::kScriptPath);
        std::string p1, p2, p3, p4;
        for (int i = 0; i < e.LineCount(); ++i) {
            e.ReadCommand(i);
            if (i < 64) e.SplitParams(e.FCmd.FParam1, &p1, &p2, &p3, &p4);
        }
        e.CountBlockLines("SHOGI");
        e.FindCommand(-1, "SHOGI", 0);
        if (fuzz::InstallProduct(e)) {
            // The log of a finished run is one the uninstall program takes for an install's.
            const MemoryFileSystem::Node* log = fs.Find(fuzz::kInstalledLog);
            FUZZ_CHECK(log != nullptr);
            UninstallHost uninstall{fs,     registry, ui,          progress,
                                    "/win", "/apps",  fuzz::kHome, "/win/VOSCLEAN"};
            TUninstallClass u(uninstall, fuzz::kInstalledLog);
            FUZZ_CHECK(u.IsInstallLog() && u.FCount >= 1);
            for (int i = 0; i < u.FCount; ++i) u.ReadCommand(i);
        }
    } catch (const InstallError&) {
        // The run ends with the message; what it made so far stays, inside its folders.
    }
    FUZZ_CHECK(!progress.visible);
    for (const auto& [path, node] : fs.Nodes()) FUZZ_CHECK(fuzz::IsLookable(path));

    // What the run registered is a registry the file store can write and read back.
    const std::string text = registry.Tree().Text();
    plat::RegistryTree back;
    std::string error;
    FUZZ_CHECK(back.Parse(text, &error));
    FUZZ_CHECK(back.Text() == text);
    return 0;
}
