// Paths of the install programs: Shift-JIS texts whose separator is '/' ('\' in the script and in
// fixed values reads as '/'), and the rules that keep every path a script or a log names inside
// the folder it belongs to.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "install/common/install_fs.h"

// Bytes of the character at s[i]: 2 for a Shift-JIS lead byte with its second byte, else 1.
size_t SjisCharLength(std::string_view s, size_t i);
// The first single-byte character `c` at or after `from`, never the second byte of a double-byte
// character; npos when there is none.
size_t FindSjisChar(std::string_view s, char c, size_t from = 0);

// Two texts equal when ASCII letters are taken in either case (for names made of ASCII only:
// the bytes of double-byte characters never equal an ASCII letter).
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// '\' characters become '/' (second bytes of double-byte characters stay).
std::string ToSlashes(std::string_view path);

bool IsAbsolutePath(std::string_view path);
// An absolute path with no empty, "." or ".." names and no trailing '/' ("/" for the root).
std::string NormalPath(std::string_view absolutePath);
// The last name of a path ('/' or '\' separating).
std::string FileNamePart(std::string_view path);
// What stands before the last name, without its separator; a root keeps it ("/"), a path with no
// separator gives "".
std::string FolderPart(std::string_view path);
// Whether `path` is `base` or lies below it (both normal).
bool IsSameOrBelow(std::string_view base, std::string_view path);

enum class PathRule {
    Names,         // one or more names
    NamesOrEmpty,  // the same, or empty for the base itself
    OneName,       // exactly one name
};

// The names of a relative path field: none empty, ".", ".." or holding a control character or a
// '|' (the uninstall log's separator), no separator first, no drive, all of them Shift-JIS that
// converts. False when the field breaks a rule.
bool SplitRelativePath(std::string_view field, PathRule rule, std::vector<std::string>* names);

// Whether an absolute path can stand in the uninstall log: valid Shift-JIS without control
// characters or '|'.
bool LoggablePath(std::string_view path);

// Whether a part of `path` below `base` (the path itself included) is a symbolic link.
bool HasLinkBelow(InstallFileSystem& fs, std::string_view base, std::string_view path);

// `base` joined with a relative field, normal, lying below the base with no link below it; false
// when the field breaks a rule or the result would leave the base.
bool ConfinedPath(InstallFileSystem& fs, std::string_view base, std::string_view field,
                  PathRule rule, std::string* out);

// The Shift-JIS path as the system's file functions take it (UTF-8); false when it is no valid
// Shift-JIS.
bool NativePath(std::string_view sjisPath, std::string* native);
// A Shift-JIS path as UTF-8 for messages (invalid bytes shown as replacement characters).
std::string PathForDisplay(std::string_view sjisPath);
