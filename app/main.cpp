// The game. The application object comes first (the serial-port block with it), then the
// toolkit; the object's destruction, after the toolkit has gone, writes the options back.
#include <QApplication>

#include "app/app.h"
#include "link/link_play.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build: the system's D-Bus library keeps blocks it never frees to the end of the
// process. Only that library's own allocations are left out of the leak report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}
#endif

int main(int argc, char** argv) {
    InstallLinkPlay();
    CSumrekaiApp app;
    int code = 0;
    {
        QApplication qt(argc, argv);
        code = app.Run();
    }
    return code;
}
