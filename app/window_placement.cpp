// The main frame's placement in "Settings" "WindowPos".
#include "app/main_frame.h"
#include "platform/profile.h"

namespace {

// Reading and writing share these names, so that the placement saved is the one found again.
constexpr const char* kSection = "Settings";
constexpr const char* kKey = "WindowPos";

}  // namespace

int ReadWindowPlacement(WindowPlacement* out) {
    return ParseWindowPlacement(plat::GetProfileString(kSection, kKey, ""), out) ? 1 : 0;
}

// The text must stay in a form that ParseWindowPlacement reads back.
void WriteWindowPlacement(const WindowPlacement& wp) {
    plat::WriteProfileString(kSection, kKey, FormatWindowPlacement(wp));
}
