/*
 * Gathers the folders for both programs; the start-menu and start-up folders are converted from
 * UTF-8, while the Windows folder is taken as GetWindowsDir gives it.
 */
#include "install/common/install_places.h"

#include "install/common/install_error.h"
#include "install/common/text_paths.h"
#include "platform/folders.h"
#include "platform/text_sjis.h"

InstallPlaces SystemInstallPlaces() {
    auto sjis = [](const std::string& dir) {
        std::string out;
        if (!plat::Utf8ToSjis(dir, &out))
            throw InstallError("The folder " + dir + " cannot be named in Shift-JIS.");
        return out;
    };
    InstallPlaces p;
    p.winDir = GetWindowsDir();
    p.applicationsDir = sjis(plat::ApplicationsDir());
    p.autostartDir = sjis(plat::AutostartDir());
    return p;
}
