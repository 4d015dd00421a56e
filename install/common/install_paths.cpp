/*
 * Splits, joins and checks Shift-JIS paths. A double-byte character's second byte can equal '\' or
 * '|', so the scanners step by SjisCharLength and compare single-byte characters only. It can
 * never equal '/', which is why NormalPath, IsSameOrBelow and HasLinkBelow may look for that byte
 * directly. ConfinedPath joins the pieces: it splits a field into checked names, appends them to
 * the normal base, tests that the result stays below it and then asks the file system about links.
 */
#include "install/common/install_paths.h"

#include "platform/text_sjis.h"

// The index must lie inside the text. A lead byte at the very end counts as 1, so a cut-off
// character never carries a scan past the end. For the bytes 83 5C the result is 2, and the 5C is
// not taken for a '\'.
size_t SjisCharLength(std::string_view s, size_t i) {
    return plat::IsSjisLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

size_t FindSjisChar(std::string_view s, char c, size_t from) {
    // The walk starts at 0 even when `from` is larger, because only a walk from the start knows
    // where characters begin. In the bytes 83 7C 7C a search for '|' gives 2: the 7C at 1 is a
    // second byte.
    for (size_t i = 0; i < s.size();) {
        size_t n = SjisCharLength(s, i);
        if (i >= from && n == 1 && s[i] == c) return i;
        i += n;
    }
    return std::string_view::npos;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string ToSlashes(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size();) {
        size_t n = SjisCharLength(path, i);
        if (n == 1 && path[i] == '\\')
            out += '/';
        else
            out.append(path.substr(i, n));
        i += n;
    }
    return out;
}

bool IsAbsolutePath(std::string_view path) {
    return !path.empty() && path[0] == '/';
}

// The argument must be absolute, since a relative "a/b" would come out as "/a/b". A ".." takes
// back the name before it and is dropped at the root: "/a/./b//../c/" collects a and b, loses b,
// adds c and gives "/a/c".
std::string NormalPath(std::string_view absolutePath) {
    std::vector<std::string_view> names;
    size_t i = 0;
    while (i <= absolutePath.size()) {
        size_t j = absolutePath.find('/', i);
        if (j == std::string_view::npos) j = absolutePath.size();
        std::string_view name = absolutePath.substr(i, j - i);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        i = j + 1;
    }
    std::string out;
    for (auto n : names) {
        out += '/';
        out.append(n);
    }
    return out.empty() ? std::string("/") : out;
}

namespace {

// Walks forward and keeps the last hit, as a backward search could not tell a '\' from a second
// byte.
size_t LastSeparator(std::string_view path) {
    size_t last = std::string_view::npos;
    for (size_t i = 0; i < path.size();) {
        size_t n = SjisCharLength(path, i);
        if (n == 1 && (path[i] == '/' || path[i] == '\\')) last = i;
        i += n;
    }
    return last;
}

bool IsControl(char c) {
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

}  // namespace

std::string FileNamePart(std::string_view path) {
    size_t s = LastSeparator(path);
    return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

std::string FolderPart(std::string_view path) {
    size_t s = LastSeparator(path);
    if (s == std::string_view::npos) return {};
    if (s == 0) return std::string(path.substr(0, 1));
    return std::string(path.substr(0, s));
}

// The byte after the base must be a '/', so "/opt/apple" is not below "/opt/app". The root is
// handled apart because it already ends in its separator.
bool IsSameOrBelow(std::string_view base, std::string_view path) {
    if (path == base) return true;
    if (base == "/") return IsAbsolutePath(path);
    return path.size() > base.size() && path.substr(0, base.size()) == base &&
           path[base.size()] == '/';
}

bool SplitRelativePath(std::string_view field, PathRule rule, std::vector<std::string>* names) {
    names->clear();
    if (field.empty()) return rule == PathRule::NamesOrEmpty;
    if (field.size() >= 2 && field[1] == ':' &&
        ((field[0] >= 'A' && field[0] <= 'Z') || (field[0] >= 'a' && field[0] <= 'z')))
        return false;
    std::string name;
    // Closes the name gathered so far. An empty one comes from a leading, doubled or trailing
    // separator, so "a//b" fails at its second '/'.
    auto finish = [&]() {
        if (name.empty() || name == "." || name == "..") return false;
        bool bad = false;
        plat::SjisToUtf8(name, &bad);
        if (bad) return false;
        names->push_back(std::move(name));
        name.clear();
        return true;
    };
    for (size_t i = 0; i < field.size();) {
        size_t n = SjisCharLength(field, i);
        if (n == 1 && (field[i] == '/' || field[i] == '\\')) {
            if (!finish()) return false;
        } else {
            if (n == 1 && (IsControl(field[i]) || field[i] == '|')) return false;
            name.append(field.substr(i, n));
        }
        i += n;
    }
    // No separator follows the last name, so it is closed here.
    if (!finish()) return false;
    return rule != PathRule::OneName || names->size() == 1;
}

bool LoggablePath(std::string_view path) {
    for (size_t i = 0; i < path.size();) {
        size_t n = SjisCharLength(path, i);
        if (n == 1 && (IsControl(path[i]) || path[i] == '|')) return false;
        i += n;
    }
    bool bad = false;
    plat::SjisToUtf8(path, &bad);
    return !bad;
}

// Also false when `path` is not below `base`, so a caller has to test that separately. The base
// itself is not asked about: for "/a" and "/a/b/c" the walk asks for "/a/b", then "/a/b/c".
bool HasLinkBelow(InstallFileSystem& fs, std::string_view base, std::string_view path) {
    if (!IsSameOrBelow(base, path) || path == base) return false;
    size_t from = base == "/" ? 1 : base.size() + 1;
    for (;;) {
        size_t end = path.find('/', from);
        std::string prefix(path.substr(0, end));
        FsKind kind = fs.KindOf(prefix);
        if (kind == FsKind::Link) return true;
        // Nothing can exist below a missing name, so the walk may stop there.
        if (kind == FsKind::Missing || end == std::string_view::npos) return false;
        from = end + 1;
    }
}

// `*out` is written only on success; after false it keeps its old value.
bool ConfinedPath(InstallFileSystem& fs, std::string_view base, std::string_view field,
                  PathRule rule, std::string* out) {
    if (!IsAbsolutePath(base)) return false;
    std::vector<std::string> names;
    if (!SplitRelativePath(field, rule, &names)) return false;
    std::string normalBase = NormalPath(base);
    std::string path = normalBase;
    for (const auto& n : names) {
        // A root base already ends in '/', and a second one is not added.
        if (path.back() != '/') path += '/';
        path += n;
    }
    path = NormalPath(path);
    if (!IsSameOrBelow(normalBase, path)) return false;
    if (HasLinkBelow(fs, normalBase, path)) return false;
    *out = path;
    return true;
}

// `*native` is overwritten even when the result is false.
bool NativePath(std::string_view sjisPath, std::string* native) {
    bool bad = false;
    *native = plat::SjisToUtf8(sjisPath, &bad);
    return !bad;
}

std::string PathForDisplay(std::string_view sjisPath) {
    return plat::SjisToUtf8(sjisPath);
}
