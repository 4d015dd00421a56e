// mkinstscript <SHOGI.INS> <file>...: writes the disc's install script in Shift-JIS, its needed
// size the total of the files named (the product's files and the uninstall program).
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/atomic_file.h"
#include "platform/text_sjis.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkinstscript <SHOGI.INS> <file>...\n");
        return 2;
    }
    long long total = 0;
    for (int i = 2; i < argc; ++i) {
        struct stat st;
        if (stat(argv[i], &st) != 0 || !S_ISREG(st.st_mode)) {
            std::fprintf(stderr, "mkinstscript: %s is not a file\n", argv[i]);
            return 1;
        }
        total += st.st_size;
    }
    if (total > 0x7FFFFFFF) {
        std::fprintf(stderr, "mkinstscript: %lld bytes do not fit the script's number\n", total);
        return 1;
    }
    // The block "SHOGI" installs the game with its start-menu entry, its book and its manual.
    const std::string script =
        "; Brisora「将棋」のインストールスクリプト\r\n"
        "APP_TITLE:Brisora 将棋\r\n"
        "APP_GROUP:Brisora 将棋\r\n"
        "(SHOGI)\r\n"
        "NES_SIZE:" +
        std::to_string(total) +
        "\r\n"
        "SOURCE_FOLDER:SHOGI\r\n"
        "INST_EXEC:shogi|\t|SHOGI|Brisora 将棋\r\n"
        "INST_DATA:JSK1.DAT\r\n"
        "INST_DATA:shogi.html\r\n"
        "[EOF]\r\n";
    std::string sjis;
    if (!plat::Utf8ToSjis(script, &sjis)) {
        std::fprintf(stderr, "mkinstscript: the script has no Shift-JIS form\n");
        return 1;
    }
    std::string error;
    if (!plat::WriteFileAtomically(argv[1], sjis, &error)) {
        std::fprintf(stderr, "mkinstscript: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
