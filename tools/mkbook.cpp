// mkbook <path>: writes an empty opening book (ten unregistered slots, empty trees, a free
// pool) to <path>, normally <data folder>/JSK1.DAT. An existing file is never replaced.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "book/book.h"
#include "book/book_file.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: mkbook <path>/JSK1.DAT\n");
        return 2;
    }
    const std::string path = argv[1];
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) {
        std::fprintf(stderr, "mkbook: %s exists and is left as it is\n", path.c_str());
        return 1;
    }
    if (!AllocateBookArea()) {
        std::fprintf(stderr, "mkbook: out of memory\n");
        return 1;
    }
    MakeEmptyBook();
    const auto slash = path.rfind('/');
    BookDir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    BookFileName = slash == std::string::npos ? path : path.substr(slash + 1);
    BookFileResult r = WriteBookFile(0);
    FreeBookArea();
    if (r.result != 1) {
        for (const std::string& m : r.messages)
            std::fprintf(stderr, "mkbook: %s: %s\n", path.c_str(), m.c_str());
        return 1;
    }
    return 0;
}
