// A private Windows folder and data folder for one test program's run.
#pragma once
#include <string>

namespace testenv {

// Points WINDIR, XDG_DATA_HOME and XDG_CONFIG_HOME at a fresh temporary folder, removed again at
// exit.
void UsePrivateFolders();

// The temporary folder made for this run.
const std::string& TempRoot();

// A fresh, empty folder under TempRoot().
std::string MakeTempDir(const std::string& stem);

}  // namespace testenv
