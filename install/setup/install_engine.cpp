/*
 * Reads an install script and carries out its lines: copying files, making folders, writing
 * registry values and logging what an uninstall removes. The constructor loads the lines;
 * ReadCommand parses one at a time into the shared FCmd, which the searches and the block-end test
 * also use. Execute checks the bases, then passes the installing commands to a Run, which gathers
 * shortcuts and log entries. Both are written after the last line, so a run cancelled among the
 * lines writes neither. Refused script paths are reported and passed over; a failed copy, folder
 * or registry step ends the run with InstallError.
 */
#include "install/setup/install_engine.h"

#include <cstdint>
#include <limits>

#include "install/common/install_error.h"
#include "install/common/install_paths.h"
#include "install/common/text_paths.h"
#include "install/setup/uninstall_log_writer.h"
#include "platform/text_sjis.h"

namespace {

// Pairs a keyword's exact, case-sensitive spelling with the kind that ParseScriptLine stores for
// it.
struct Keyword {
    const char* name;
    int32_t kind;
};

// The keywords of the script; "COMMENT" names kind 12 but is no keyword a line can use.
constexpr Keyword kKeywords[] = {
    {"APP_TITLE", kCmdAppTitle},
    {"APP_GROUP", kCmdAppGroup},
    {"FULL_SIZE", kCmdFullSize},
    {"CREATE_REG", kCmdCreateReg},
    {"MAKE_FOLDER", kCmdMakeFolder},
    {"SOURCE_FOLDER", kCmdSourceFolder},
    {"INST_EXEC", kCmdInstExec},
    {"INST_SCUT", kCmdInstScut},
    {"INST_DATA", kCmdInstData},
    {"UNINST", kCmdUninst},
    {"NES_SIZE", kCmdNesSize},
    {"INST_WINFOLDER", kCmdInstWinFolder},
    {"MAKE_WINFOLDER", kCmdMakeWinFolder},
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A whole number as the script writes it: an optional sign, then decimal digits or '$' (or 0x)
// and hexadecimal digits, in 32 bits; anything else is 0.
int32_t ScriptNumber(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s[0] == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // A sign or a base mark without digits after it gives 0.
    if (s.empty()) return 0;
    uint64_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return 0;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Tested after every digit, so v never exceeds 32 bits before the next multiplication and
        // the 64-bit arithmetic cannot overflow. A number that is too long gives 0 and is not cut
        // short.
        if (v > 0xFFFFFFFFull) return 0;
    }
    if (base == 16) {
        auto bits = static_cast<uint32_t>(v);
        // Hexadecimal digits are read as a 32-bit pattern, and the sign is applied afterwards:
        // $FFFFFFFF is -1 and -$FFFFFFFF is 1.
        int64_t value = bits > 0x7FFFFFFFu ? static_cast<int64_t>(bits) - 0x100000000LL : bits;
        return static_cast<int32_t>(negative ? -value : value);
    }
    int64_t value = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    // Decimal numbers must fit the signed range: -2147483648 is kept, but 2147483648 gives 0.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(value);
}

// The text of a section or label line: its second character always, then characters until ']'
// or ')' or the end of the line.
std::string BracketedText(std::string_view line) {
    std::string out;
    if (line.size() < 2) return out;
    // The character after the opening bracket is taken before any closing mark is looked for, so
    // "[]" gives "]", while "[" alone gives an empty text.
    size_t i = 1;
    size_t n = SjisCharLength(line, i);
    out.append(line.substr(i, n));
    i += n;
    while (i < line.size()) {
        n = SjisCharLength(line, i);
        if (n == 1 && (line[i] == ']' || line[i] == ')')) break;
        out.append(line.substr(i, n));
        i += n;
    }
    return out;
}

std::string Utf8(std::string_view sjis) {
    return plat::SjisToUtf8(sjis);
}

// A registry path with '\' appended unless it is empty or ends with one.
std::string AddKeySeparator(std::string_view key) {
    std::string k(key);
    if (k.empty()) return k;
    // The key is walked from its start because the second byte of a double-byte character can
    // equal '\'. A look at the last byte alone could take half a character for a separator and
    // leave the needed one out.
    size_t last = 0;
    for (size_t i = 0; i < k.size(); i += SjisCharLength(k, i)) last = i;
    if (SjisCharLength(k, last) == 1 && k[last] == '\\') return k;
    return k + "\\";
}

// Uses the same walk as AddKeySeparator, so it never cuts a double-byte character in half. At most
// one separator is removed.
std::string RemoveKeySeparator(std::string_view key) {
    std::string k(key);
    if (k.empty()) return k;
    size_t last = 0;
    for (size_t i = 0; i < k.size(); i += SjisCharLength(k, i)) last = i;
    if (SjisCharLength(k, last) == 1 && k[last] == '\\') k.pop_back();
    return k;
}

// One name of the registry: storable, no '\'.
bool IsKeyName(std::string_view name) {
    return !name.empty() && plat::RegTextStorable(name) &&
           FindSjisChar(name, '\\') == std::string_view::npos;
}

plat::RegRoot RootOf(std::string_view field) {
    // Only the exact text HKEY_CURRENT_USER selects the user's root; every other text, an empty
    // one included, selects the local machine.
    return field == "HKEY_CURRENT_USER" ? plat::RegRoot::CurrentUser : plat::RegRoot::LocalMachine;
}

// Makes a folder with its missing parents.
void ForceFolders(InstallFileSystem& fs, const std::string& path) {
    std::string p = NormalPath(path);
    // The search starts behind the leading '/', so "/a/b" is handled as "/a" and then "/a/b".
    // Parents must come first, as a folder cannot be made in one that is missing. When a step
    // fails, the folders made before it stay.
    size_t i = 1;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string prefix = p.substr(0, j);
        if (fs.TargetKindOf(prefix) != FsKind::Folder) {
            std::string error;
            if (!fs.MakeFolder(prefix, &error))
                throw InstallError("Cannot create folder \"" + PathForDisplay(prefix) + "\". " +
                                   error);
        }
        i = j + 1;
    }
}

constexpr char kCaptionInstall[] = "インストール";
constexpr char kCaptionInstallError[] = "インストールエラー";

}  // namespace

// Clearing first keeps values of an earlier line out of fields this line does not give. The tests
// run in order: blank line, comment, bracket, line without ':', keyword. A keyword that is not in
// the table leaves the command as cleared.
void ParseScriptLine(std::string_view raw, TInstallCmdClass* cmd) {
    cmd->Clear();
    std::string line = TrimLeftBlanks(raw);
    if (line.empty()) {
        cmd->FKind = kCmdComment;
        return;
    }
    char first = line[0];
    if (first == ';' || first == '#') {
        cmd->FKind = kCmdComment;
        cmd->FParam4 = line.substr(1);
        return;
    }
    if (first == '[' || first == '(') {
        cmd->FKind = first == '[' ? kCmdSection : kCmdLabel;
        cmd->FParam4 = BracketedText(line);
        return;
    }
    if (FindSjisChar(line, ':') == std::string::npos) {
        cmd->FParam4 = line;
        return;
    }
    // The keyword: the first character always, then every character up to the next ':' that
    // is no blank.
    std::string keyword;
    // For "MAKE_ FOLDER : sub" the blanks are dropped, which gives the keyword MAKE_FOLDER, and
    // the argument after the ':' is trimmed to "sub".
    size_t i = SjisCharLength(line, 0);
    keyword.append(line.substr(0, i));
    while (i < line.size()) {
        size_t n = SjisCharLength(line, i);
        if (n == 1 && line[i] == ':') break;
        if (!(n == 1 && IsBlank(line[i]))) keyword.append(line.substr(i, n));
        i += n;
    }
    // The loop can reach the end of the line when its only ':' is the first character; the
    // argument is then empty.
    std::string arg = i < line.size() ? TrimLeftBlanks(std::string_view(line).substr(i + 1)) : "";
    for (const auto& k : kKeywords) {
        if (keyword != k.name) continue;
        cmd->FKind = k.kind;
        switch (k.kind) {
            case kCmdAppTitle:
            case kCmdAppGroup:
                cmd->FParam4 = arg;
                break;
            case kCmdFullSize:
            case kCmdNesSize:
                cmd->FNumber = ScriptNumber(arg);
                break;
            case kCmdCreateReg:
                // The first field goes to FParam4, so the script's order is root, value name, key,
                // data. "HKEY_CURRENT_USER|N|K|1" puts "N" in FParam1, "K" in FParam2 and "1" in
                // FParam3, which is how CreateReg reads them.
                SplitFields(arg, &cmd->FParam4, &cmd->FParam1, &cmd->FParam2, &cmd->FParam3);
                break;
            case kCmdMakeFolder:
            case kCmdSourceFolder:
            case kCmdMakeWinFolder:
                cmd->FParam2 = arg;
                break;
            default:
                // An empty argument leaves all four fields cleared. Since the first byte of a
                // field is data, an empty field is written as a tab between separators: "a.exe",
                // '|', a tab, '|', "K" gives "a.exe", an empty text and "K".
                SplitFields(arg, &cmd->FParam1, &cmd->FParam2, &cmd->FParam3, &cmd->FParam4);
                break;
        }
        return;
    }
}

TInstallClass::TInstallClass(const InstallHost& host, const std::string& scriptPath) : host_(host) {
    std::string bytes, error;
    if (!host_.fs.ReadFile(scriptPath, &bytes, &error))
        throw InstallError("Cannot open file \"" + PathForDisplay(scriptPath) + "\". " + error);
    // A NUL byte marks the file as binary, and it is refused before any line is parsed.
    if (bytes.find('\0') != std::string::npos)
        throw InstallError("\"" + PathForDisplay(scriptPath) + "\" is not a text file.");
    FLines = SplitTextLines(bytes);
    FMakeShortcuts = true;
    FShowProgress = true;
    FAborted = false;
    // The host's folder takes precedence; GetWindowsDir, which can throw, is asked only when the
    // host gives none.
    FWinDir = host_.winDir.empty() ? GetWindowsDir() : host_.winDir;
    // While this key is empty, no InstallDir value is written, neither for a program nor for the
    // user.
    FCompanyKey.clear();
    // FindCommand leaves the line it found in FCmd, so the text must be taken before the next
    // search overwrites it. The first APP_TITLE line counts, and the default below also replaces
    // an empty title.
    if (FindCommand(kCmdAppTitle, "", 0) >= 0) FAppTitle = FCmd.FParam4;
    if (FAppTitle.empty()) FAppTitle = plat::Sjis("アプリケーション");
    if (FindCommand(kCmdAppGroup, "", 0) >= 0) FAppGroup = FCmd.FParam4;
}

TInstallClass::~TInstallClass() = default;

// Overwrites FCmd, the one parsed line shared by the searches, the block-end test and Execute. A
// caller that still needs the earlier command has to copy it first.
void TInstallClass::ReadCommand(int index) {
    if (index < 0 || index >= LineCount())
        throw InstallError("List index out of bounds (" + std::to_string(index) + ")");
    ParseScriptLine(FLines[static_cast<size_t>(index)], &FCmd);
}

int TInstallClass::SplitParams(std::string_view text, std::string* p1, std::string* p2,
                               std::string* p3, std::string* p4) {
    return SplitFields(text, p1, p2, p3, p4);
}

// The result is the index of the line below the label, so it can equal LineCount() when the label
// is the last line. Names are compared exactly, and the first of several equal labels is taken.
int TInstallClass::FindLabel(const std::string& BlockName) {
    for (int i = 0; i < LineCount(); ++i) {
        ReadCommand(i);
        if (FCmd.FKind == kCmdLabel && FCmd.FParam4 == BlockName) return i + 1;
    }
    return -1;
}

// Judges the line now in FCmd, so ReadCommand must have run for it. The section EOF ends every
// block. Another label ends only a named block; with an empty BlockName the labels are passed and
// the script runs through as one piece.
bool TInstallClass::IsBlockEnd(const std::string& BlockName) const {
    if (FCmd.FKind == kCmdSection && FCmd.FParam4 == "EOF") return true;
    return !BlockName.empty() && FCmd.FKind == kCmdLabel && FCmd.FParam4 != BlockName;
}

// Leaves the line it finds in FCmd and returns that line's index plus 1. Without a block, this
// result can be passed as skip to go on below the hit: a find at index 4 returns 5. BlockName sets
// only where the search starts; it runs on to the end of the script.
int TInstallClass::FindCommand(int kind, const std::string& BlockName, int skip) {
    int start = 0;
    if (!BlockName.empty()) {
        start = FindLabel(BlockName);
        if (start < 0) return -1;
        // kCmdNone asks for the start of the block alone, so without a block there is nothing to
        // find.
        if (kind == kCmdNone) return start;
    } else if (kind == kCmdNone) {
        return -1;
    }
    start += skip;
    if (start < 0) start = 0;
    for (int i = start; i < LineCount(); ++i) {
        ReadCommand(i);
        if (FCmd.FKind == kind) return i + 1;
    }
    // After a search without a hit, FCmd would still hold the script's last line; clearing it
    // keeps that line from passing for a result.
    FCmd.Clear();
    return -1;
}

int TInstallClass::CountBlockLines(const std::string& BlockName) {
    int start = 0;
    if (!BlockName.empty()) {
        start = FindLabel(BlockName);
        if (start < 0) return -1;
    }
    int count = 0;
    for (int i = start; i < LineCount(); ++i) {
        ReadCommand(i);
        // The line that ends the block is counted too, because Execute steps the progress for it
        // before it stops. Two lines followed by another label give 3.
        ++count;
        if (IsBlockEnd(BlockName)) break;
    }
    return count;
}

// One run of Execute: its bases, its lists and its steps.
class TInstallClass::Run {
public:
    Run(TInstallClass& engine, std::string srcDir, std::string destDir, std::string logName)
        : e_(engine),
          fs_(engine.host_.fs),
          src_(std::move(srcDir)),
          dest_(std::move(destDir)),
          logName_(std::move(logName)) {
        // Brought to the same normal form as dest_, since RecordInstallFolder compares the two as
        // texts.
        win_ = NormalPath(e_.FWinDir);
    }

    // Tells the user and returns normally, so a refused line is skipped and the run goes on with
    // the next one.
    void RefusePath(std::string_view field) {
        e_.host_.ui.Message("パスの指定が不正です：" + Utf8(field), kCaptionInstallError,
                            UiButtons::Ok);
    }

    void Action(std::string_view utf8) {
        if (e_.FShowProgress) e_.host_.progress.SetAction(utf8);
    }

    // Records one entry of the uninstall log; nothing without a log.
    void RecordFile(const std::string& path) {
        if (!logName_.empty()) files_.push_back("DEL_FILE|" + path);
    }
    void RecordFolder(const std::string& path) {
        if (!logName_.empty()) folders_.push_back("DEL_FOLDER|" + path);
    }
    void RecordRegistry(std::string_view root, std::string_view key, std::string_view value) {
        if (!logName_.empty())
            regs_.push_back("DEL_REGISTRY|" + std::string(root) + "|" + std::string(key) + "|" +
                            std::string(value));
    }

    // One registry step: a session of its own, closed and freed however the step ends.
    template <typename Step>
    void WithRegistry(plat::RegRoot root, Step step) {
        // The destructor also runs when the step throws, so FRegistry never outlives the step it
        // was made for.
        struct Release {
            TInstallClass& e;
            ~Release() { e.FRegistry.reset(); }
        } release{e_};
        e_.FRegistry = std::make_unique<plat::Registry>(e_.host_.registry);
        e_.FRegistry->SetRoot(root);
        step(*e_.FRegistry);
        e_.FRegistry->CloseKey();
    }

    void WriteText(plat::RegRoot root, const std::string& key,
                   const std::vector<std::pair<std::string, std::string>>& values) {
        WithRegistry(root, [&](plat::Registry& reg) {
            // The key is made when it is missing. An empty name in the values stands for the key's
            // default value.
            reg.OpenKey(key, true);
            for (const auto& [name, text] : values) reg.WriteString(name, text);
        });
    }

    void CreateReg(const TInstallCmdClass& cmd) {
        Action("レジストリ更新中");
        const std::string& rootField = cmd.FParam4;
        const std::string& name = cmd.FParam1;
        const std::string& key = cmd.FParam2;
        // All checks come before the registry is opened, so a refused line changes nothing and
        // records nothing.
        if (key.empty() || !plat::RegistryTree::ValidKeyPath(key) || !plat::RegTextStorable(name)) {
            RefusePath(key);
            return;
        }
        std::string data = cmd.FParam3;
        // The first '?' and the character behind it stand for a folder: '1' means the Windows
        // folder, anything else the install folder. With the install folder "/opt/app",
        // "?0run.exe" becomes "/opt/app/run.exe". A '?' at the very end is replaced as well, and
        // later ones stay as they are.
        size_t q = FindSjisChar(data, '?');
        if (q != std::string::npos) {
            size_t after = q + 1;
            size_t n = after < data.size() ? SjisCharLength(data, after) : 0;
            bool windows = data.substr(after, n) == "1";
            data =
                data.substr(0, q) + AddBackslash(windows ? win_ : dest_) + data.substr(after + n);
        }
        bool created = false;
        WithRegistry(RootOf(rootField), [&](plat::Registry& reg) {
            reg.OpenKey(key, true, &created);
            reg.WriteString(name, data);
        });
        // A key's default value stands for the whole key in the log: only a key made now may go.
        if (!name.empty() || created) RecordRegistry(rootField, key, name);
    }

    void MakeFolder(const TInstallCmdClass& cmd, bool windows) {
        Action("フォルダを作成中");
        std::string path;
        if (!ConfinedPath(fs_, windows ? win_ : dest_, cmd.FParam2, PathRule::Names, &path)) {
            RefusePath(cmd.FParam2);
            return;
        }
        ForceFolders(fs_, path);
        // Reached only when the folder exists, because ForceFolders throws otherwise. Just the
        // full path is recorded, not the parents made on the way.
        RecordFolder(path);
    }

    void SourceFolder(const TInstallCmdClass& cmd) {
        Action("定義を更新中");
        std::string path;
        if (!ConfinedPath(fs_, src_, cmd.FParam2, PathRule::Names, &path)) {
            RefusePath(cmd.FParam2);
            return;
        }
        // The new folder is joined to the source base and not to the current FSourceDir, so two
        // SOURCE_FOLDER lines do not nest. After a refused path the earlier folder stays in force.
        e_.FSourceDir = AddBackslash(path);
    }

    void InstallFile(const TInstallCmdClass& cmd) {
        const int kind = cmd.FKind;
        const std::string& file = cmd.FParam1;
        const std::string& sub = cmd.FParam2;
        const std::string& keyName = cmd.FParam3;
        const std::string& caption = cmd.FParam4;
        Action(Utf8(file) + " をコピー中");
        std::vector<std::string> names;
        std::string source, target;
        const std::string& base = kind == kCmdInstWinFolder ? win_ : dest_;
        // These splits are made for their verdict; the names themselves are not used. Every field
        // of the line is checked before anything is recorded or copied, so a bad caption also
        // stops its file.
        if (!SplitRelativePath(file, PathRule::Names, &names)) return RefusePath(file);
        if (!SplitRelativePath(sub, PathRule::NamesOrEmpty, &names)) return RefusePath(sub);
        if (!ConfinedPath(fs_, RemoveBackslash(e_.FSourceDir), file, PathRule::Names, &source))
            return RefusePath(file);
        if (!ConfinedPath(fs_, base, sub.empty() ? file : sub + "/" + file, PathRule::Names,
                          &target))
            return RefusePath(sub.empty() ? file : sub + "/" + file);
        if (kind == kCmdInstExec && !keyName.empty() && !IsKeyName(keyName))
            return RefusePath(keyName);
        if ((kind == kCmdInstExec || kind == kCmdInstScut) && !caption.empty() &&
            !SplitRelativePath(caption, PathRule::OneName, &names))
            return RefusePath(caption);

        // A file that was in the Windows folder before is shared: it stays at the uninstall.
        bool shared = kind == kCmdInstWinFolder && fs_.KindOf(target) != FsKind::Missing;
        // Whether the file is shared has to be settled before the copy, after which the target
        // would exist in any case. The entry is made before the source is looked at, so a missing
        // or passed-over file is logged too.
        if (!shared) RecordFile(target);
        if (fs_.TargetKindOf(source) == FsKind::Missing) {
            e_.host_.ui.Message("転送元ファイル " + Utf8(source) + "がありません！",
                                kCaptionInstallError, UiButtons::Ok);
            return;
        }
        // Only a strictly newer target is kept; equal dates are copied again. A kept target ends
        // the line here, without a shortcut or registry entries.
        if (fs_.KindOf(target) != FsKind::Missing && IsNewerFile(fs_, target, source)) return;
        CopyFileKeepDate(fs_, source, target, true);
        if (kind == kCmdInstData || kind == kCmdInstWinFolder) return;
        // Programs and INST_SCUT files both get here. The shortcut is only noted, since links are
        // made after the last line.
        if (!caption.empty()) shortcuts_.emplace_back(target, caption);
        if (kind == kCmdInstScut) return;

        std::string folder = RemoveBackslash(FolderPart(target));
        std::string appKey = kAppPathsKey + FileNamePart(target);
        WriteText(plat::RegRoot::LocalMachine, appKey, {{"", target}, {"Path", folder}});
        // The InstallDir value needs both parts of its key: with FCompanyKey "A" and key name "B"
        // it goes to "\Software\A\B". If either is empty, only the application path key is
        // written.
        bool installDir = !e_.FCompanyKey.empty() && !keyName.empty();
        std::string dirKey = "\\Software\\" + AddKeySeparator(e_.FCompanyKey) + keyName;
        if (installDir) WriteText(plat::RegRoot::LocalMachine, dirKey, {{"InstallDir", folder}});
        // Recorded after both writes, so the log does not name a key whose writing failed. The
        // empty value name stands for the key as a whole.
        RecordRegistry("HKEY_LOCAL_MACHINE", appKey, "");
        if (installDir) RecordRegistry("HKEY_LOCAL_MACHINE", dirKey, "");
    }

    void Uninst(const TInstallCmdClass& cmd) {
        Action("アンインストール情報更新中");
        std::string path;
        if (!ConfinedPath(fs_, dest_, cmd.FParam1, PathRule::Names, &path))
            return RefusePath(cmd.FParam1);
        // Nothing on disk is touched; the entry lets the uninstall remove a file that no script
        // line copies.
        RecordFile(path);
    }

    void Shortcuts(bool startupToo) {
        if (!e_.FMakeShortcuts || shortcuts_.empty()) return;
        Action("スタートメニューに登録しています");
        const std::string& appsDir = e_.host_.applicationsDir;
        // This folder comes from the host and not from the script, so it gets its own check before
        // links and log entries are built on it.
        if (!IsAbsolutePath(appsDir) || !LoggablePath(appsDir)) return RefusePath(appsDir);
        std::string apps = NormalPath(appsDir);
        std::string group = apps;
        // A group is a folder below the applications folder and is recorded for removal. Without
        // one, the links go straight into the applications folder, which is not recorded.
        if (!e_.FAppGroup.empty()) {
            if (!ConfinedPath(fs_, apps, e_.FAppGroup, PathRule::Names, &group))
                return RefusePath(e_.FAppGroup);
            ForceFolders(fs_, group);
            RecordFolder(group);
        } else {
            ForceFolders(fs_, apps);
        }
        for (const auto& [target, caption] : shortcuts_) {
            std::string work = RemoveBackslash(FolderPart(target));
            MakeLink(group, target, caption, work);
            if (startupToo) {
                std::string autostart = NormalPath(e_.host_.autostartDir);
                ForceFolders(fs_, autostart);
                MakeLink(autostart, target, caption, work);
            }
        }
    }

    void MakeLink(const std::string& folder, const std::string& target, const std::string& caption,
                  const std::string& work) {
        std::string link;
        // InstallFile has accepted the caption as one name; here it is checked again with its
        // ending, in the folder that receives the link.
        if (!ConfinedPath(fs_, folder, caption + ".desktop", PathRule::OneName, &link))
            return RefusePath(caption);
        // A shortcut that cannot be written is passed over; it is recorded all the same.
        CreateShortcut(fs_, target, link, caption, work);
        RecordFile(link);
    }

    void UserInstallDir() {
        if (e_.FCompanyKey.empty()) return;
        // A trailing separator is removed so that the value lands in the company key itself.
        std::string key = "\\Software\\" + RemoveKeySeparator(e_.FCompanyKey);
        WriteText(plat::RegRoot::CurrentUser, key, {{"InstallDir", dest_}});
        RecordRegistry("HKEY_CURRENT_USER", key, "");
    }

    void Finish(const std::string& uninstallerSrc, const std::string& displayName) {
        // Without a log name the whole uninstall part is left out: no uninstaller copy, no count
        // and no registry entry.
        if (logName_.empty()) return;
        Action("インストール情報を書き込み中");
        std::string logPath = AddBackslash(dest_) + logName_;
        std::string installed = AddBackslash(win_) + FileNamePart(uninstallerSrc);
        std::string disc;
        // Only a file below the source base counts. If it is not there, the count, the copy and
        // the pending delete are left alone, but the registry entry and the log are still written.
        bool onDisc = ConfinedPath(fs_, src_, uninstallerSrc, PathRule::Names, &disc) &&
                      fs_.TargetKindOf(disc) == FsKind::File;
        if (onDisc) {
            WithRegistry(plat::RegRoot::CurrentUser, [&](plat::Registry& reg) {
                std::optional<int32_t> old;
                // The key is first opened without making it, so that a missing count can be told
                // from a stored one. The first run writes 0 and the next 1; at the largest 32-bit
                // value the count stays put instead of overflowing.
                if (reg.OpenKey(kSharedUninstallKey, false)) old = reg.FindInteger("Count");
                if (!reg.HasOpenKey()) reg.OpenKey(kSharedUninstallKey, true);
                int32_t count = 0;
                if (old) count = *old == std::numeric_limits<int32_t>::max() ? *old : *old + 1;
                reg.WriteInteger("Count", count);
            });
            // The uninstaller in the Windows folder is replaced unless it is strictly newer than
            // the one supplied.
            if (fs_.KindOf(installed) == FsKind::Missing || !IsNewerFile(fs_, installed, disc))
                CopyFileKeepDate(fs_, disc, installed, true);
            RecordFile(logPath);
            // An earlier uninstall may have entered this program for deletion at the next start.
            // The line is built exactly as AddWininitDelete builds it; if it stayed, the copy just
            // installed would be deleted.
            RemoveWininitLine(fs_, win_, "NUL=" + installed);
        }
        std::string key = kUninstallKey + displayName;
        WriteText(plat::RegRoot::LocalMachine, key,
                  {{"DisplayName", displayName}, {"UninstallString", installed + " " + logPath}});
        RecordRegistry("HKEY_LOCAL_MACHINE", key, "");
        // The log is put together last because it must hold every entry of the run, the product's
        // own key included. Anything recorded after this point would be lost.
        std::string log = UninstallLogBytes(e_.FAppTitle, files_, folders_, regs_);
        std::string error;
        if (!fs_.ReplaceFile(logPath, log, &error))
            throw InstallError("Cannot create file \"" + PathForDisplay(logPath) + "\". " + error);
    }

    void RecordInstallFolder() {
        // When the product goes straight into the Windows folder, that folder must not be listed
        // for removal.
        if (dest_ != win_) RecordFolder(dest_);
    }

    const std::string& Dest() const { return dest_; }

private:
    TInstallClass& e_;
    InstallFileSystem& fs_;
    std::string src_;
    std::string dest_;
    std::string win_;
    std::string logName_;
    // Each pair holds an installed file and its caption, kept until Shortcuts makes the links.
    std::vector<std::pair<std::string, std::string>> shortcuts_;
    // The three lists keep entries in the order they were recorded and stay in memory until Finish
    // writes them.
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
    std::vector<std::string> regs_;
};

bool TInstallClass::Execute(const std::string& SrcDir, const std::string& DestDir,
                            const std::string& BlockName, const std::string& LogName,
                            const std::string& UninstallerSrc, const std::string& DisplayName,
                            bool StartupToo) {
    InstallProgress& progress = host_.progress;
    InstallUi& ui = host_.ui;
    // Flags left by an earlier run are reset first; an old cancel would otherwise stop this run
    // after its first line.
    progress.FCancel = false;
    FAborted = false;
    if (SrcDir.empty()) return false;

    // The bases every path of the run is joined to: absolute, and nameable in the log.
    std::string src = ToSlashes(SrcDir), dest = ToSlashes(DestDir);
    for (const std::string* base : {&src, &dest}) {
        if (!IsAbsolutePath(*base) || !LoggablePath(*base)) {
            ui.Message("パスの指定が不正です：" + Utf8(*base), kCaptionInstallError, UiButtons::Ok);
            return false;
        }
    }
    std::vector<std::string> names;
    // An empty LogName is allowed and turns the uninstall part off. DisplayName must be a valid
    // key name in either case, as Finish appends it to a registry path. The vector only receives
    // the split names.
    if ((!LogName.empty() && !SplitRelativePath(LogName, PathRule::OneName, &names)) ||
        !IsKeyName(DisplayName) ||
        !SplitRelativePath(ToSlashes(UninstallerSrc), PathRule::Names, &names))
        throw InstallError("The product's fixed names are not valid.");
    if (!IsAbsolutePath(ToSlashes(FWinDir)) || !LoggablePath(FWinDir))
        throw InstallError("The Windows folder " + Utf8(FWinDir) + " cannot be used.");
    // Has to happen before the Run is made, because its constructor takes the Windows folder from
    // this field.
    FWinDir = ToSlashes(FWinDir);

    int first = 0;
    if (!BlockName.empty()) {
        // The label is looked up before any question is asked or folder made, so an unknown block
        // changes nothing on disk.
        first = FindLabel(BlockName);
        if (first < 0) {
            FCmd.Clear();
            return false;
        }
    }

    Run run(*this, NormalPath(src), NormalPath(dest), LogName);
    // Files are copied from the source base until a SOURCE_FOLDER line changes this; setting it
    // here also drops the folder left by an earlier run.
    FSourceDir = AddBackslash(NormalPath(src));
    // However the run ends from here, the progress form goes.
    HideProgressAtEnd hide(progress, FShowProgress);

    try {
        if (host_.fs.TargetKindOf(run.Dest()) != FsKind::Folder) {
            int answer =
                ui.Message(Utf8(run.Dest()) + " は存在しません、作成してもよろしいですか？",
                           kCaptionInstall, UiButtons::OkCancel);
            // A refusal counts as an abort: the caller gets false with FAborted set, which tells
            // it apart from an invalid path or a missing block.
            if (answer != kUiOk) {
                FAborted = true;
                return false;
            }
            ForceFolders(host_.fs, run.Dest());
        }
        run.RecordInstallFolder();

        if (FShowProgress) {
            // Counting reads lines through FCmd, so it belongs before the loop and not inside it.
            progress.SetMaximum(CountBlockLines(BlockName));
            progress.SetPosition(0);
            progress.SetStep(1);
            progress.SetCaption(kCaptionInstall);
            progress.Show();
        }

        for (int i = first; i < LineCount(); ++i) {
            ReadCommand(i);
            // The steps work on a copy, while IsBlockEnd below judges the same line by FCmd
            // itself. No step may therefore read another line before that test.
            TInstallCmdClass cmd = FCmd;
            switch (cmd.FKind) {
                case kCmdCreateReg:
                    run.CreateReg(cmd);
                    break;
                case kCmdMakeFolder:
                case kCmdMakeWinFolder:
                    run.MakeFolder(cmd, cmd.FKind == kCmdMakeWinFolder);
                    break;
                case kCmdSourceFolder:
                    run.SourceFolder(cmd);
                    break;
                case kCmdInstExec:
                case kCmdInstScut:
                case kCmdInstData:
                case kCmdInstWinFolder:
                    run.InstallFile(cmd);
                    break;
                case kCmdUninst:
                    run.Uninst(cmd);
                    break;
                // Titles, sizes, comments and labels need no action here but still move the
                // progress on.
                default:
                    break;
            }
            if (FShowProgress) progress.StepIt();
            // Events are handled before the test below, so a cancel that comes in with them takes
            // effect before the next line is run.
            progress.ProcessEvents();
            if (progress.FCancel || IsBlockEnd(BlockName)) break;
        }

        if (progress.FCancel) {
            // Files, folders and registry values from the lines already run stay in place.
            FAborted = true;
            return false;
        }
        run.Shortcuts(StartupToo);
        run.UserInstallDir();
        // Must come last: the two calls above add links, folders and keys to the lists that this
        // one writes to the log.
        run.Finish(ToSlashes(UninstallerSrc), DisplayName);
    } catch (const plat::RegistryError& e) {
        // Registry failures are passed on as InstallError, the type the other steps throw, so
        // callers have one kind of error to handle.
        throw InstallError(e.what());
    }
    return true;
}
