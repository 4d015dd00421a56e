// The system's folders that both install programs work in, in Shift-JIS.
#pragma once
#include <string>

struct InstallPlaces {
    std::string winDir;           // the Windows folder
    std::string applicationsDir;  // the start-menu programs folder
    std::string autostartDir;     // the start-up folder
};

// Throws InstallError when a folder has no Shift-JIS name.
InstallPlaces SystemInstallPlaces();
