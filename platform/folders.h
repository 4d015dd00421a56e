// Where the programs keep their files: the Windows folder (settings, the uninstall program, the
// registry file), the start-menu and start-up folders, and the running program's name.
#pragma once
#include <string>

namespace plat {

// The Windows folder: $WINDIR when set, else $XDG_DATA_HOME/vostrane/windows (XDG_DATA_HOME
// defaulting to ~/.local/share). Made when missing. Holds the settings file, the uninstall
// program, the registry file and WININIT.INI.
std::string WindowsDir();

// The start-menu programs folder: $XDG_DATA_HOME/applications. Not made here.
std::string ApplicationsDir();

// The start-up folder: $XDG_CONFIG_HOME/autostart (XDG_CONFIG_HOME defaulting to ~/.config).
// Not made here.
std::string AutostartDir();

// The running program's file name without its folder ("shogi", "setup", "VOSCLEAN").
std::string ExecutableName();

// Joins a folder and a name with exactly one '/'.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace plat
