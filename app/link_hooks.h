// Steps of link play inside the application's own code. Link play sets them when it is part of
// the program (InstallLinkPlay); each is null while it is not.
#pragma once

// The view's destruction: "%CHUDAN" to the partner and the port closed, when the port is open.
extern void (*LinkViewDestroyHook)();
