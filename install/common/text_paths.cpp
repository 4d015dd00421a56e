/*
 * Supplies the small steps an install run is built from: trimming and splitting script text,
 * joining folder names, copying files, and writing shortcuts and WININIT.INI. File work goes to
 * the InstallFileSystem passed in, and nothing is kept between calls. A failed copy or WININIT.INI
 * step becomes an InstallError, while the disk space, date and shortcut routines answer false.
 * WININIT.INI is edited as a whole: its lines are loaded, changed in memory and written back in
 * one replacement.
 */
#include "install/common/text_paths.h"

#include <vector>

#include "install/common/install_error.h"
#include "install/common/install_paths.h"
#include "platform/folders.h"
#include "platform/text_sjis.h"

std::string TrimLeftBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return std::string(text.substr(i));
}

std::string AddBackslash(std::string_view path) {
    // An empty path stays empty, because a lone '/' would turn a relative path into the root.
    if (path.empty() || path.back() == '/') return std::string(path);
    return std::string(path) + "/";
}

std::string RemoveBackslash(std::string_view path) {
    // The size test keeps "/" whole. Just one separator goes, so "/a//" gives "/a/".
    if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

std::string DriveOf(std::string_view path) {
    return IsAbsolutePath(path) ? std::string("/") : std::string();
}

std::string GetWindowsDir() {
    std::string sjis;
    std::string dir = plat::WindowsDir();
    if (!plat::Utf8ToSjis(dir, &sjis))
        throw InstallError("The Windows folder " + dir + " cannot be named in Shift-JIS.");
    return sjis;
}

int SplitFields(std::string_view text, std::string* f1, std::string* f2, std::string* f3,
                std::string* f4) {
    if (text.empty()) return -1;
    std::string* fields[4] = {f1, f2, f3, f4};
    for (auto* f : fields) f->clear();
    int count = 0;
    size_t pos = 0;
    for (;;) {
        // The character at the current position is data, whatever it is.
        size_t n = SjisCharLength(text, pos);
        // The byte count keeps a double-byte character whole even when its second byte equals '|'.
        // In "a||b" the second '|' opens a field and is data, so the fields are "a" and "|b" and
        // the result is 2.
        if (!(n == 1 && text[pos] == '\t')) fields[count]->append(text.substr(pos, n));
        pos += n;
        if (pos >= text.size()) return count + 1;
        if (SjisCharLength(text, pos) == 1 && text[pos] == '|') {
            ++count;
            ++pos;
            // After a trailing separator the count already reached is the answer, so "a|" gives 1.
            // A fourth separator ends the split and drops the rest, which also keeps count inside
            // the array.
            if (pos >= text.size() || count == 4) return count;
        }
    }
}

bool GetDiskSpace(InstallFileSystem& fs, std::string_view path, long double* total,
                  long double* free) {
    *total = -1;
    *free = -1;
    long double t = 0, f = 0;
    // The file system fills local values, so a failed call cannot leave one of the outputs half
    // set.
    if (path.empty() || !fs.DiskSpace(std::string(path), &t, &f)) return false;
    *total = t;
    *free = f;
    return true;
}

bool HasFileAttr(InstallFileSystem& fs, std::string_view path, uint32_t mask) {
    uint32_t attrs = 0;
    switch (fs.KindOf(std::string(path))) {
        case FsKind::Folder:
            attrs = kAttrDirectory;
            break;
        case FsKind::File:
        case FsKind::Link:
        case FsKind::Other:
            attrs = kAttrArchive;
            break;
        case FsKind::Missing:
            break;
    }
    // A missing path is false even for a mask of 0, while anything that exists passes that mask.
    return attrs != 0 && (attrs & mask) == mask;
}

void CopyFileKeepDate(InstallFileSystem& fs, std::string_view source, std::string_view target,
                      bool keepDate) {
    std::string to(target);
    // A link to a folder is no folder here, since HasFileAttr looks at the link itself; the copy
    // then goes to the link's own path.
    if (HasFileAttr(fs, to, kAttrDirectory)) to = AddBackslash(to) + FileNamePart(source);
    std::string error;
    bool sourceFailed = false;
    if (!fs.CopyFile(std::string(source), to, keepDate, &error, &sourceFailed)) {
        if (sourceFailed)
            throw InstallError("Cannot open file \"" + PathForDisplay(source) + "\". " + error);
        throw InstallError("Cannot create file \"" + PathForDisplay(to) + "\". " + error);
    }
}

bool IsNewerFile(InstallFileSystem& fs, std::string_view first, std::string_view second) {
    FsTime a, b;
    // An unreadable date on either side counts as not newer, so callers that keep newer targets go
    // on and copy.
    if (!fs.ModTime(std::string(first), &a) || !fs.ModTime(std::string(second), &b)) return false;
    return a > b;
}

namespace {

// A string value of a desktop entry: the format's escapes for '\', line breaks, tabs and a
// leading blank.
std::string EntryString(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // A blank needs its escape at the start of the value only; " a b" becomes "\sa b".
            case ' ':
                out += i == 0 ? "\\s" : " ";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The program as one quoted argument of Exec: '"', '`', '$' and '\' escaped inside the quotes
// and '%' doubled, so no character of the path can start another argument or a field code.
std::string ExecArgument(std::string_view utf8) {
    std::string out = "\"";
    // The text is UTF-8, where no byte of a multi-byte character equals one of these ASCII marks,
    // so testing single bytes is enough. The path a$b% becomes "a\$b%%" with its quotes.
    for (char c : utf8) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Exec goes through two layers in a fixed order: ExecArgument quotes the path, then EntryString
// escapes the result, so one '\' in the path ends up as four. *text is set only after all three
// conversions have succeeded.
bool DesktopEntryText(std::string_view target, std::string_view description,
                      std::string_view workDir, std::string* text) {
    bool bad = false, any = false;
    std::string t = plat::SjisToUtf8(target, &bad);
    any |= bad;
    std::string d = plat::SjisToUtf8(description, &bad);
    any |= bad;
    std::string w = plat::SjisToUtf8(workDir, &bad);
    any |= bad;
    if (any) return false;
    *text = "[Desktop Entry]\n";
    *text += "Type=Application\n";
    *text += "Name=" + EntryString(d) + "\n";
    *text += "Comment=" + EntryString(d) + "\n";
    *text += "Exec=" + EntryString(ExecArgument(t)) + "\n";
    if (!w.empty()) *text += "Path=" + EntryString(w) + "\n";
    return true;
}

bool CreateShortcut(InstallFileSystem& fs, std::string_view target, std::string_view linkFile,
                    std::string_view description, std::string_view workDir) {
    std::string text;
    if (!DesktopEntryText(target, description, workDir, &text)) return false;
    std::string error;
    // The error text is dropped; the caller learns only that the link was not written.
    return fs.ReplaceFile(std::string(linkFile), text, &error);
}

std::vector<std::string> SplitTextLines(std::string_view bytes, bool* crlf) {
    std::vector<std::string> lines;
    if (crlf) *crlf = false;
    size_t i = 0, start = 0;
    while (i < bytes.size()) {
        char c = bytes[i];
        // An empty line between breaks is kept: "a\r\n\nb" gives "a", "" and "b". The LF of a CR
        // LF pair is stepped over so that it does not start a line of its own.
        if (c == '\r' || c == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                if (crlf) *crlf = true;
                ++i;
            }
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

namespace {

struct IniLines {
    std::vector<std::string> lines;
    bool crlf = false;
};

std::string JoinLines(const IniLines& ini) {
    std::string out;
    // The whole file gets one kind of break, the last line included. A mixed file with a single CR
    // LF is therefore written back with CR LF throughout.
    for (const auto& l : ini.lines) out += l + (ini.crlf ? "\r\n" : "\n");
    return out;
}

std::string WininitPath(std::string_view winDir) {
    return AddBackslash(winDir) + "WININIT.INI";
}

bool LoadWininit(InstallFileSystem& fs, const std::string& path, IniLines* ini) {
    // A missing file leaves *ini empty, which AddWininitDelete uses as the start of a new file. An
    // unreadable one throws instead, so its contents are not replaced by a nearly empty text.
    if (fs.KindOf(path) == FsKind::Missing) return false;
    std::string bytes, error;
    if (!fs.ReadFile(path, &bytes, &error))
        throw InstallError("Cannot open file \"" + PathForDisplay(path) + "\". " + error);
    ini->lines = SplitTextLines(bytes, &ini->crlf);
    return true;
}

void SaveWininit(InstallFileSystem& fs, const std::string& path, const IniLines& ini) {
    std::string error;
    if (!fs.ReplaceFile(path, JoinLines(ini), &error))
        throw InstallError("Cannot create file \"" + PathForDisplay(path) + "\". " + error);
}

}  // namespace

void RemoveWininitLine(InstallFileSystem& fs, std::string_view winDir, std::string_view line) {
    std::string path = WininitPath(winDir);
    IniLines ini;
    if (!LoadWininit(fs, path, &ini)) return;
    size_t before = ini.lines.size();
    // The comparison is exact, letter case and blanks included.
    std::erase(ini.lines, std::string(line));
    // Written even when no line is left, so that a removed line is really gone.
    if (ini.lines.size() != before) SaveWininit(fs, path, ini);
}

void AddWininitDelete(InstallFileSystem& fs, std::string_view winDir, std::string_view path) {
    std::string file = WininitPath(winDir);
    IniLines ini;
    LoadWininit(fs, file, &ini);
    std::string entry = "NUL=" + std::string(path);
    auto it = ini.lines.begin();
    for (; it != ini.lines.end(); ++it)
        if (SameIgnoringAsciiCase(*it, "[rename]")) break;
    if (it == ini.lines.end()) {
        ini.lines.push_back("[rename]");
        ini.lines.push_back(entry);
    } else {
        // Inserting right below the section line keeps the entry inside the section even when
        // other sections follow; the newest entry comes first.
        ini.lines.insert(it + 1, entry);
    }
    SaveWininit(fs, file, ini);
}

std::string ShortNameOf(InstallFileSystem& fs, std::string_view path, uint32_t) {
    // The mask parameter has no name because it plays no part in the result.
    if (fs.KindOf(std::string(path)) == FsKind::Missing) return {};
    return FileNamePart(path);
}

std::string ShortDirOf(InstallFileSystem& fs, std::string_view folder) {
    // The recursion ends at an empty path or at the root; from there each deeper folder name is
    // added on the way back.
    if (folder.empty() || folder == "/") return std::string(folder);
    std::string parent = FolderPart(folder);
    return AddBackslash(ShortDirOf(fs, parent)) + ShortNameOf(fs, folder, 22);
}

std::string ShortPathOf(InstallFileSystem& fs, std::string_view path) {
    std::string dir = ShortDirOf(fs, RemoveBackslash(FolderPart(path)));
    std::string name = FileNamePart(path);
    if (name.empty()) return dir;
    return AddBackslash(dir) + ShortNameOf(fs, path, 63);
}

void InstallUnitInitialization() {}

void InstallUnitFinalization() {}
