// The settings file: the INI reader over any bytes, every key of the game's settings read as an
// integer and as a text and taken over as the game takes it, then the writes the game makes at
// exit (options, window placement, recent files, link settings) and a re-read of the result.
#include <climits>
#include <string>
#include <vector>

#include "app/core/settings_values.h"
#include "fuzz/fuzz_check.h"
#include "platform/profile.h"
#include "platform/text_sjis.h"

namespace {

// The type of a key: a number, a switch (any value but 0 is on) or a text.
enum Type { kInt, kFlag, kText };

struct Key {
    const char* section;
    std::string name;  // Shift-JIS
    Type type;
    int intDefault;
    const char* textDefault;
    bool integer() const { return type != kText; }
};

std::vector<Key> GameKeys() {
    std::vector<Key> keys = {
        {"OPTION", "HandSpeed", kInt, 8, ""},
        {"OPTION", "Sound", kFlag, 1, ""},
        {"OPTION", "HyoukaLevelsen", kInt, 2, ""},
        {"OPTION", "HyoukaLevelgot", kInt, 2, ""},
        {"OPTION", plat::Sjis("秒読み先手"), kFlag, 0, ""},
        {"OPTION", plat::Sjis("秒読み後手"), kFlag, 0, ""},
        {"FONT", "Font", kText, 0, ""},
        {"FONT", "Point", kInt, 0, ""},
        {"Settings", "WindowPos", kText, 0, ""},
        {"Settings", "PreviewPages", kInt, 0, ""},
        {"COMM", "Port", kInt, 0, ""},
        {"COMM", "Speed", kInt, 3, ""},
        {"COMM", "Bit", kInt, 1, ""},
        {"COMM", "Xparam", kInt, 1, ""},
        {"COMM", "Parity", kInt, 0, ""},
        {"COMM", "Stopbit", kInt, 0, ""},
        {"COMM", "InitString", kText, 0, "ATB0E1F1Q0V1X4&D2"},
    };
    for (int i = 1; i <= 4; ++i)
        keys.push_back({"Recent File List", "File" + std::to_string(i), kText, 0, ""});
    for (int i = 1; i <= 10; ++i)
        keys.push_back({"COMM", "DialList" + std::to_string(i), kText, 0, ""});
    return keys;
}

struct Read {
    int integer;
    std::string text;
};

std::vector<Read> ReadAll(const plat::IniFile& ini, const std::vector<Key>& keys) {
    std::vector<Read> out;
    for (const Key& k : keys) {
        // Every key both ways: a hand-edited file may hold a text where a number belongs.
        Read r{ini.GetInt(k.section, k.name, k.intDefault),
               ini.GetString(k.section, k.name, k.textDefault)};
        if (!ini.Get(k.section, k.name)) FUZZ_CHECK(r.text == k.textDefault);
        out.push_back(r);
    }
    return out;
}

// A value that reads back as it was written: the reader trims blanks and one pair of quotes, and
// a value is one line.
bool ReadsBackAsWritten(const std::string& v) {
    if (v.find_first_of("\r\n") != std::string::npos) return false;
    if (!v.empty() &&
        (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' || v.back() == '\t'))
        return false;
    return !(v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front());
}

void CheckPlacement(const std::string& text, WindowPlacement* placement) {
    WindowPlacement wp;
    if (!ParseWindowPlacement(text, &wp)) return;
    FUZZ_CHECK(wp.showCmd <= 11 && wp.left <= wp.right && wp.top <= wp.bottom);
    for (int c : {wp.minX, wp.minY, wp.maxX, wp.maxY, wp.left, wp.top, wp.right, wp.bottom})
        FUZZ_CHECK(c >= SHRT_MIN && c <= SHRT_MAX);
    WindowPlacement back;
    FUZZ_CHECK(ParseWindowPlacement(FormatWindowPlacement(wp), &back));
    FUZZ_CHECK(FormatWindowPlacement(back) == FormatWindowPlacement(wp));
    *placement = wp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<Key> keys = GameKeys();
    plat::IniFile ini;
    ini.Parse(fuzz::Bytes(data, size));
    const std::vector<Read> before = ReadAll(ini, keys);
    auto at = [&](const char* section, std::string_view name) -> const Read& {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].section == std::string_view(section) && keys[i].name == name)
                return before[i];
        std::abort();
    };

    // Taken over as the game takes the values.
    const std::string face = NormalizeFontFace(at("FONT", "Font").text);
    FUZZ_CHECK(face.size() <= 127 && plat::SjisPrefixLength(face, 127) == face.size());
    FUZZ_CHECK(at("FONT", "Font").text.compare(0, face.size(), face) == 0);
    plat::SjisToUtf8(face);
    const int point = NormalizeFontPoint(at("FONT", "Point").integer);
    FUZZ_CHECK(point >= 0 && point <= kMaxFontPoint);
    WindowPlacement placement;
    CheckPlacement(at("Settings", "WindowPos").text, &placement);

    // The game's writes.
    std::vector<std::pair<size_t, std::string>> written;
    auto write = [&](size_t i, const std::string& value) {
        ini.Set(keys[i].section, keys[i].name, value);
        written.emplace_back(i, value);
    };
    std::vector<std::string> recent;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& k = keys[i];
        const Read& r = before[i];
        if (k.section == std::string_view("OPTION")) {
            write(i, std::to_string(k.type == kFlag ? NormalizeFlag(r.integer) : r.integer));
        } else if (k.name == "WindowPos") {
            write(i, FormatWindowPlacement(placement));
        } else if (k.name == "PreviewPages") {
            if (r.integer != 0) write(i, std::to_string(r.integer));
        } else if (k.section == std::string_view("COMM")) {
            write(i, k.integer() ? std::to_string(r.integer) : r.text);
        } else if (k.section == std::string_view("Recent File List")) {
            if (!r.text.empty()) recent.push_back(r.text);
            ini.RemoveKey(k.section, k.name);
        }
    }
    for (size_t n = 0; n < recent.size(); ++n) {
        const std::string name = "File" + std::to_string(n + 1);
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].name == name) write(i, recent[n]);
    }

    // The re-read: what was written reads back, what was not is as it was.
    const std::string text = ini.Text();
    plat::IniFile back;
    back.Parse(text);
    FUZZ_CHECK(back.Text() == text);
    const std::vector<Read> after = ReadAll(back, keys);
    std::vector<bool> isWritten(keys.size(), false);
    for (const auto& [i, value] : written) {
        isWritten[i] = true;
        if (ReadsBackAsWritten(value)) FUZZ_CHECK(after[i].text == value);
        if (keys[i].integer()) FUZZ_CHECK(after[i].integer == plat::ParseProfileInt(value));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (isWritten[i] || keys[i].section == std::string_view("Recent File List")) continue;
        FUZZ_CHECK(after[i].text == before[i].text && after[i].integer == before[i].integer);
    }
    return 0;
}
