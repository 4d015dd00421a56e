// The install unit's routines on texts, paths, files, shortcuts and the start-up file
// WININIT.INI, shared by setup and the uninstall program. Texts and paths are Shift-JIS; '/'
// separates folders. File steps go through the InstallFileSystem they are given; failures that
// end an action throw InstallError.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/common/install_fs.h"

// The attribute bits HasFileAttr knows.
inline constexpr uint32_t kAttrDirectory = 16;
inline constexpr uint32_t kAttrArchive = 32;

std::string TrimLeftBlanks(std::string_view text);
// The path with '/' appended, unless it is empty or already ends with '/'.
std::string AddBackslash(std::string_view path);
// The path without one trailing '/'; a root keeps its separator.
std::string RemoveBackslash(std::string_view path);
// "/" for an absolute path, else an empty text.
std::string DriveOf(std::string_view path);
// The Windows folder in Shift-JIS. Throws when its name has no Shift-JIS form.
std::string GetWindowsDir();

// Splits a text at '|' into at most four fields: the first byte of every field is data even
// when it is '|', tabs are dropped, a '|' at the end adds no field, and the second byte of a
// double-byte character never separates. Returns the number of fields, or -1 for an empty text
// (the outputs are then left as they were).
int SplitFields(std::string_view text, std::string* f1, std::string* f2, std::string* f3,
                std::string* f4);

// Total and free bytes of the file system that holds `path` (its nearest existing folder). Both
// are -1 first and stay -1 when the result is false.
bool GetDiskSpace(InstallFileSystem& fs, std::string_view path, long double* total,
                  long double* free);
// The path's attributes (a folder has kAttrDirectory, a file kAttrArchive; a link is looked at
// as itself) are not 0 and hold every bit of the mask.
bool HasFileAttr(InstallFileSystem& fs, std::string_view path, uint32_t mask);
// Copies one file through a temporary file renamed over the target, keeping the permission bits
// and, when asked, the modification time; a target that names a folder receives the source's
// name in it. Throws when the source cannot be read or the target not written.
void CopyFileKeepDate(InstallFileSystem& fs, std::string_view source, std::string_view target,
                      bool keepDate);
// The first file's modification time is strictly later than the second's.
bool IsNewerFile(InstallFileSystem& fs, std::string_view first, std::string_view second);
// Writes a desktop entry at `linkFile` that starts `target` in `workDir` (no Path line when it is
// empty), named and described by `description`. False when it cannot be written.
bool CreateShortcut(InstallFileSystem& fs, std::string_view target, std::string_view linkFile,
                    std::string_view description, std::string_view workDir);
// The desktop entry's text (UTF-8); false when a text is no valid Shift-JIS.
bool DesktopEntryText(std::string_view target, std::string_view description,
                      std::string_view workDir, std::string* text);

// The lines of a text as a string list reads them: CR LF, LF or CR ends one, and a last break
// adds no line. *crlf (when given) tells whether a CR LF was among the breaks.
std::vector<std::string> SplitTextLines(std::string_view bytes, bool* crlf = nullptr);

// WININIT.INI in the Windows folder `winDir`.
// Removes every line equal to `line`. Nothing happens when the file is missing.
void RemoveWininitLine(InstallFileSystem& fs, std::string_view winDir, std::string_view line);
// Adds "NUL=" + path after the "[rename]" section line (any letter case), or the section and the
// line at the end when there is none; makes the file when it is missing.
void AddWininitDelete(InstallFileSystem& fs, std::string_view winDir, std::string_view path);

// Short names: this system has none, so each gives the path's own names. ShortNameOf gives the
// last name when the path exists, else an empty text; ShortDirOf stops at a root.
std::string ShortNameOf(InstallFileSystem& fs, std::string_view path, uint32_t mask);
std::string ShortDirOf(InstallFileSystem& fs, std::string_view folder);
std::string ShortPathOf(InstallFileSystem& fs, std::string_view path);

// The unit's start-up and shut-down. Shortcuts are plain files here, so neither has anything to
// set up or release; the programs call them where their start and end are.
void InstallUnitInitialization();
void InstallUnitFinalization();
