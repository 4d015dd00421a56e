/*
 * Keeps an INI file as a plain list of lines and edits single lines in place, so comments, blank
 * lines and order survive a save. A lookup finds the section's header line first and then searches
 * from there to the next header. The free functions load the file afresh on each call, and a write
 * loads it, changes one key and saves the whole text. ProfilePath decides which file that is.
 */
#include "platform/profile.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_sjis.h"

namespace plat {
namespace {

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Names are compared without regard to the case of ASCII letters. The second byte of a Shift-JIS
// character is no letter even where its code is one: "\x83\x41" and "\x83\x61" are two
// different characters.
bool SameName(std::string_view a, std::string_view b) {
    // Equal lengths also make `b[i + 1]` valid wherever `a[i + 1]` is.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Both bytes of a two-byte character must match exactly and are skipped together. A lead
        // byte that ends the name has no partner and is compared as a single byte.
        if (IsSjisLeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// "[name]" (blanks allowed around), or nullopt.
std::optional<std::string_view> SectionName(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the bracket is ignored: "[ Main ] x" names "Main". "[]" is a section with an
    // empty name, which is not the same as nullopt.
    return Trim(t.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    std::string_view t = Trim(line);
    return !t.empty() && t.front() == ';';
}

// Key of a "key=value" line (a line without '=' is a key without value), or nullopt.
std::optional<std::string_view> KeyOf(std::string_view line) {
    // Comments and headers are ruled out first, as either may contain a '='. "Size = 10" then
    // gives "Size".
    if (IsComment(line) || SectionName(line)) return std::nullopt;
    std::string_view t = Trim(line);
    if (t.empty()) return std::nullopt;
    size_t eq = t.find('=');
    return Trim(eq == std::string_view::npos ? t : t.substr(0, eq));
}

std::string ValueOf(std::string_view line) {
    // The first '=' divides the line, so "a=b=c" has the value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    std::string_view v = Trim(line.substr(eq + 1));
    // One matching pair of quotes is taken off after trimming, so blanks inside the quotes are
    // kept. The length test leaves a lone quote character as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Appends rather than chaining operator+, which GCC 12 misreads as overlapping copies.
std::string Joined(std::string_view a, std::string_view b, std::string_view c) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

// Empty means that ProfilePath works out the default path.
std::string g_profilePath;

}  // namespace

bool IniFile::Load(const std::string& path) {
    lines_.clear();
    crlf_ = false;
    struct stat st;
    // A file that does not exist loads as an empty one, which lets the first write create it.
    // Other failures return false, so WriteProfileString does not save over contents it could not
    // read.
    if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return true;
    std::string text;
    if (!ReadWholeFile(path, &text)) return false;
    Parse(text);
    return true;
}

void IniFile::Parse(std::string_view text) {
    lines_.clear();
    // A single CR LF anywhere makes Text() write CR LF after every line, so a file with mixed line
    // ends comes out uniform.
    crlf_ = text.find("\r\n") != std::string_view::npos;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        // Every carriage return at the end goes: one left in a line would make the line end
        // written after it a CR LF, and the file would change its line ends on the next save.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        // Text after the last newline still becomes a line. When the text ends in a newline the
        // loop stops by itself and adds no empty line.
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

// Returns the index of the first header with this name, or -1. Keys under a later header of the
// same name are not found.
int IniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto name = SectionName(lines_[i]);
        if (name && SameName(*name, Trim(section))) return static_cast<int>(i);
    }
    return -1;
}

// Stops at the next header so that a key of another section is not taken. Of duplicate keys the
// first one counts.
int IniFile::FindKey(int sectionLine, std::string_view key) const {
    for (size_t i = static_cast<size_t>(sectionLine) + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i])) break;
        auto k = KeyOf(lines_[i]);
        if (k && SameName(*k, Trim(key))) return static_cast<int>(i);
    }
    return -1;
}

// Gives the index just past the section's last line that is not blank. With the header at 0, a key
// at 1, a blank at 2 and the next header at 3 the result is 2, so a new key goes above the blank
// line that separates the sections.
int IniFile::SectionEnd(int sectionLine) const {
    size_t end = static_cast<size_t>(sectionLine) + 1;
    for (size_t i = end; i < lines_.size(); ++i) {
        if (SectionName(lines_[i])) break;
        if (!Trim(lines_[i]).empty()) end = i + 1;
    }
    return static_cast<int>(end);
}

bool IniFile::HasSection(std::string_view section) const {
    return FindSection(section) >= 0;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    int s = FindSection(section);
    if (s < 0) return std::nullopt;
    int k = FindKey(s, key);
    if (k < 0) return std::nullopt;
    return ValueOf(lines_[static_cast<size_t>(k)]);
}

// A value without leading digits still counts as present: "Size=abc" gives 0, not the default,
// while "Size=" gives the default.
int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    auto v = Get(section, key);
    // An empty value reads as missing.
    return v && !v->empty() ? ParseProfileInt(*v) : defaultValue;
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    auto v = Get(section, key);
    // Unlike GetInt, a key that is present with an empty value gives the empty string, not the
    // default.
    return v ? *v : std::string(defaultValue);
}

// Lists keys in file order and spelling. A duplicate key appears each time, though Get reads only
// its first line.
std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> out;
    int s = FindSection(section);
    if (s < 0) return out;
    for (size_t i = static_cast<size_t>(s) + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i])) break;
        if (auto k = KeyOf(lines_[i])) out.emplace_back(*k);
    }
    return out;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string_view sec = Trim(section), k = Trim(key);
    // A value is one line.
    value = value.substr(0, std::min(value.find('\n'), value.find('\r')));
    int s = FindSection(sec);
    if (s < 0) {
        // Sets a new section off with a blank line unless the file is empty or already ends in
        // one.
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back(Joined("[", sec, "]"));
        lines_.push_back(Joined(k, "=", value));
        return;
    }
    int line = FindKey(s, k);
    if (line >= 0) {
        // Keep the key's spelling as the file has it.
        std::string_view old = lines_[static_cast<size_t>(line)];
        // KeyOf has a value here, because FindKey only returns lines for which it gave one.
        std::string name(*KeyOf(old));
        // The whole line is rebuilt: setting 12 turns "Size = 10" into "Size=12", without the old
        // blanks.
        lines_[static_cast<size_t>(line)] = Joined(name, "=", value);
        return;
    }
    lines_.insert(lines_.begin() + SectionEnd(s), Joined(k, "=", value));
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
    int s = FindSection(section);
    if (s < 0) return;
    int line = FindKey(s, key);
    // Only the first match goes, so a duplicate further down becomes the one that Get reads. The
    // section's header stays even when no keys are left.
    if (line >= 0) lines_.erase(lines_.begin() + line);
}

std::string IniFile::Text() const {
    std::string out;
    for (auto& l : lines_) {
        out += l;
        // Each line gets its end, the last one too, even if the text that was read lacked it.
        out += crlf_ ? "\r\n" : "\n";
    }
    return out;
}

bool IniFile::Save(const std::string& path) const {
    return WriteFileAtomically(path, Text());
}

int ParseProfileInt(std::string_view value) {
    std::string_view v = Trim(value);
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    long long n = 0;
    // Stops at the first character that is not a digit: "12px" gives 12, and text with no digits
    // gives 0.
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        // Capping inside the loop keeps a long run of digits from overflowing `n`. The cap is one
        // above INT_MAX so that "-2147483648" still comes out as INT_MIN; a positive value is
        // brought down to INT_MAX below.
        if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    if (n < INT_MIN) n = INT_MIN;
    return static_cast<int>(n);
}

std::string ProfilePath() {
    if (!g_profilePath.empty()) return g_profilePath;
    // For a program named "shogi" this is "shogi.INI" in the Windows folder, which WindowsDir()
    // tries to create even when the path is only wanted for reading.
    return JoinPath(WindowsDir(), ExecutableName() + ".INI");
}

void SetProfilePath(std::string path) {
    g_profilePath = std::move(path);
}

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) {
    IniFile ini;
    // A file that cannot be read gives the default, just as a missing key does.
    if (!ini.Load(ProfilePath())) return defaultValue;
    return ini.GetInt(section, key, defaultValue);
}

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue) {
    IniFile ini;
    if (!ini.Load(ProfilePath())) return std::string(defaultValue);
    return ini.GetString(section, key, defaultValue);
}

bool WriteProfileInt(std::string_view section, std::string_view key, int value) {
    return WriteProfileString(section, key, std::to_string(value));
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
    IniFile ini;
    // Fetched once, so the file that is loaded is also the one that is saved.
    std::string path = ProfilePath();
    if (!ini.Load(path)) return false;
    ini.Set(section, key, value);
    return ini.Save(path);
}

}  // namespace plat
