/*
 * Empties a command for reuse, leaving FNumber as it was.
 */
#include "install/common/install_cmd.h"

void TInstallCmdClass::Clear() {
    FKind = kCmdNone;
    FParam1.clear();
    FParam2.clear();
    FParam3.clear();
    FParam4.clear();
}
