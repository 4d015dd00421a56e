// The registry of the installer and the uninstall program: keys and values under two roots, kept
// as REGEDIT4 text in "REGISTRY.REG" in the Windows folder.
//
// Key paths are names separated by '\' (the second byte of a double-byte Shift-JIS character is
// never a separator); a leading '\' is ignored. Names compare without regard to ASCII letter case
// and keep the case they were made with. Names and texts are Shift-JIS bytes; a name, a text or
// a key name holding a line break or a NUL byte is refused, so no value can add lines to the file.
//
// RegistryTree is the data; a RegistryStore keeps one (in memory, or in the file under a lock,
// replaced atomically); Registry is the handle the programs use, one per step: a root, one open
// key, and the value calls on it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class RegRoot : uint8_t { CurrentUser, LocalMachine };

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
const char* RegRootName(RegRoot root);

struct RegValue {
    enum class Type : uint8_t { Text, Dword };
    Type type = Type::Text;
    std::string text;  // Type::Text: Shift-JIS
    uint32_t dword = 0;

    static RegValue Text(std::string_view t) { return {Type::Text, std::string(t), 0}; }
    static RegValue Dword(uint32_t d) { return {Type::Dword, std::string(), d}; }
    bool operator==(const RegValue&) const = default;
};

// Whether a text can be stored as a key name, a value name or a text value: no CR, LF or NUL,
// and no double-byte character cut off at its end.
bool RegTextStorable(std::string_view text);

class RegistryTree {
public:
    RegistryTree();
    ~RegistryTree();
    RegistryTree(const RegistryTree& other);
    RegistryTree& operator=(const RegistryTree& other);

    // Reads REGEDIT4 text: the "REGEDIT4" line, then key lines "[ROOT\path]" and value lines
    // ("name"=... or @=..., the value "text" or dword:hex). False with *error naming the line
    // when anything else is found; the tree is then left empty.
    bool Parse(std::string_view text, std::string* error);
    // Every key below the roots in the order made, each with its values.
    std::string Text() const;

    // The valid paths: names that are not empty and storable. An empty path is the root.
    static bool ValidKeyPath(std::string_view path);

    bool KeyExists(RegRoot root, std::string_view path) const;
    // Makes the key with its missing parents; *created tells whether the key itself is new.
    // False for an invalid path.
    bool CreateKey(RegRoot root, std::string_view path, bool* created = nullptr);
    // Null when the key or the value is missing. An empty name is the key's default value.
    const RegValue* FindValue(RegRoot root, std::string_view path, std::string_view name) const;
    // False when the key is missing or a name or text cannot be stored.
    bool SetValue(RegRoot root, std::string_view path, std::string_view name, RegValue value);
    bool DeleteValue(RegRoot root, std::string_view path, std::string_view name);
    // Removes the key with all its subkeys; the root itself cannot go.
    bool DeleteKey(RegRoot root, std::string_view path);

    std::vector<std::string> SubKeyNames(RegRoot root, std::string_view path) const;
    std::vector<std::string> ValueNames(RegRoot root, std::string_view path) const;

    struct Node;

private:
    std::unique_ptr<Node> roots_[2];
};

// What a registry operation failed on: the store could not be read or written, a name or a text
// cannot be stored, no key is open, or a value has not the type asked for.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    // Runs `look` on the current tree. False with *error when it cannot be read.
    virtual bool Read(const std::function<void(const RegistryTree&)>& look, std::string* error) = 0;
    // Runs `change` on the current tree and stores the result when it returns true. False with
    // *error when the tree cannot be read or stored; nothing is stored then.
    virtual bool Update(const std::function<bool(RegistryTree&)>& change, std::string* error) = 0;
};

class MemoryRegistryStore : public RegistryStore {
public:
    bool Read(const std::function<void(const RegistryTree&)>& look, std::string* error) override;
    bool Update(const std::function<bool(RegistryTree&)>& change, std::string* error) override;
    RegistryTree& Tree() { return tree_; }

private:
    RegistryTree tree_;
};

// The file store: every operation takes an exclusive lock on `path` + ".lock", reads the file (a
// missing file is an empty registry), and a change is written to a temporary file renamed over
// the old one. A file that does not parse is refused and never overwritten.
class FileRegistryStore : public RegistryStore {
public:
    explicit FileRegistryStore(std::string path);
    bool Read(const std::function<void(const RegistryTree&)>& look, std::string* error) override;
    bool Update(const std::function<bool(RegistryTree&)>& change, std::string* error) override;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// "REGISTRY.REG" in the Windows folder.
std::string RegistryFilePath();

// One registry session: a root (the local machine at first) and at most one open key. Store
// failures and refused names or texts throw RegistryError; ordinary answers are results.
class Registry {
public:
    explicit Registry(RegistryStore& store) : store_(store) {}

    void SetRoot(RegRoot root) { root_ = root; }
    RegRoot Root() const { return root_; }

    // Opens a key for the value calls. A missing key is made when `canCreate`, else the result
    // is false and no key is open. *created tells whether this call made the key.
    bool OpenKey(std::string_view path, bool canCreate, bool* created = nullptr);
    void CloseKey();
    bool HasOpenKey() const { return open_.has_value(); }

    bool KeyExists(std::string_view path);
    // Removes a key with its subkeys; false when it is missing.
    bool DeleteKey(std::string_view path);

    // The value calls need an open key.
    void WriteString(std::string_view name, std::string_view text);
    void WriteInteger(std::string_view name, int32_t value);
    bool ValueExists(std::string_view name);
    // The value when it exists as an integer; nothing when it is missing or another type.
    std::optional<int32_t> FindInteger(std::string_view name);
    // Throws when the value is missing or not an integer.
    int32_t ReadInteger(std::string_view name);
    std::optional<std::string> FindString(std::string_view name);
    bool DeleteValue(std::string_view name);

private:
    const std::string& OpenPath() const;
    void Look(const std::function<void(const RegistryTree&)>& look);
    void Change(const std::function<bool(RegistryTree&)>& change);

    RegistryStore& store_;
    RegRoot root_ = RegRoot::LocalMachine;
    std::optional<std::string> open_;
};

}  // namespace plat
