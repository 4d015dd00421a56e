// The game. The application object comes first (the serial-port block with it), then the
// toolkit; the object's destruction, after the toolkit has gone, writes the options back.
#include <QApplication>

#include "app/app.h"
#include "link/link_play.h"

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
