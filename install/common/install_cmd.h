// One parsed line of the install script or one entry of the uninstall log.
#pragma once
#include <cstdint>
#include <string>

// Kinds of script lines (and, numbered apart, of log entries: see the uninstall engine).
enum InstallCmdKind : int32_t {
    kCmdNone = -1,
    kCmdAppTitle = 1,
    kCmdAppGroup = 2,
    kCmdFullSize = 3,
    kCmdCreateReg = 4,
    kCmdMakeFolder = 5,
    kCmdSourceFolder = 6,
    kCmdInstExec = 7,
    kCmdInstScut = 8,
    kCmdInstData = 9,
    kCmdUninst = 10,
    kCmdNesSize = 11,
    kCmdComment = 12,
    kCmdSection = 13,
    kCmdLabel = 14,
    kCmdInstWinFolder = 15,
    kCmdMakeWinFolder = 16,
};

class TInstallCmdClass {
public:
    // A new command: no kind, number 0, empty texts.
    TInstallCmdClass() = default;

    // No kind and empty texts; the number stays (it keeps the last number parsed).
    void Clear();

    int32_t FKind = kCmdNone;
    int32_t FNumber = 0;
    std::string FParam1;
    std::string FParam2;
    std::string FParam3;
    std::string FParam4;
};
