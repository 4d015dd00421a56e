// Settings files in the INI format: sections and keys, names compared without regard to
// (ASCII) case, values trimmed of blanks and of one pair of enclosing quotes, defaults when a
// section, key or the whole file is missing. Writes change only their own key and keep every
// other line; the file is written to a temporary file in its folder and renamed over the old one.
// Values are bytes: the game's texts in it are Shift-JIS.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class IniFile {
public:
    // A missing file is an empty profile (true). False when the file exists but cannot be read.
    bool Load(const std::string& path);
    void Parse(std::string_view text);

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // A key read the way the profile calls read it: an integer (ParseProfileInt), the default
    // when the key is missing or its value empty; a text, the default when the key is missing.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void RemoveKey(std::string_view section, std::string_view key);
    std::vector<std::string> Keys(std::string_view section) const;
    bool HasSection(std::string_view section) const;

    std::string Text() const;
    // False (old file untouched) when the temporary file cannot be written or renamed.
    bool Save(const std::string& path) const;

private:
    int FindSection(std::string_view section) const;  // line index of the header, or -1
    int FindKey(int sectionLine, std::string_view key) const;
    int SectionEnd(int sectionLine) const;  // one past its last non-blank line
    std::vector<std::string> lines_;
    bool crlf_ = false;  // the file ends its lines with CR LF
};

// A profile integer: blanks, an optional sign and the decimal digits that follow; the rest of
// the value is ignored, and a value without digits reads as 0. Out-of-range values are clamped
// to int.
int ParseProfileInt(std::string_view value);

// The program's own settings file: the executable's name with ".INI" in the Windows folder.
std::string ProfilePath();
// Tests and the installer's programs may name another file.
void SetProfilePath(std::string path);

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue);
std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue);
bool WriteProfileInt(std::string_view section, std::string_view key, int value);
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);

}  // namespace plat
