/*
 * Holds the registry as two trees of nodes, turns them into REGEDIT4 text and back, and runs each
 * operation of a session against a store. A Registry call passes a callback through Look or Change
 * to its store, which runs it on the current tree; in the file store that means lock, load,
 * callback and, for a change that reports true, an atomic rewrite. The session keeps only the path
 * of its open key, so each value call walks the tree again from the root. Pointers into a tree
 * must not leave the callback, because the file store's tree lasts for one operation.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_sjis.h"

namespace plat {

// One key with its values and subkeys, which it owns. Vectors rather than maps keep the order of
// creation, which is also the order in the file. Names stay unique without regard to ASCII case
// only because additions look for an existing entry first. The two root nodes have an empty name.
struct RegistryTree::Node {
    std::string name;
    std::vector<std::pair<std::string, RegValue>> values;
    std::vector<std::unique_ptr<Node>> children;

    // A deep copy: children are held by unique_ptr, so each is cloned recursively and the copy
    // shares no node with the source.
    std::unique_ptr<Node> Copy() const {
        auto n = std::make_unique<Node>();
        n->name = name;
        n->values = values;
        for (const auto& c : children) n->children.push_back(c->Copy());
        return n;
    }
};

namespace {

using Node = RegistryTree::Node;

constexpr std::string_view kHeader = "REGEDIT4";

// Length in bytes of the character at i, the step of the scans over names and texts here. A trail
// byte can equal '\' or a letter: 0x83 0x5C is one character, not 0x83 and a separator. A lead
// byte at the very end counts as 1, so that a scan cannot run past the text.
size_t CharLength(std::string_view s, size_t i) {
    return IsSjisLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// ASCII letters folded to lower case; the bytes of double-byte characters stay as they are.
std::string Folded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = CharLength(s, i);
        // Only single-byte characters are folded. In 0x83 0x41 the second byte equals 'A', and
        // changing it would make a different character.
        if (n == 1 && s[i] >= 'A' && s[i] <= 'Z')
            out += static_cast<char>(s[i] - 'A' + 'a');
        else
            out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

bool SameName(std::string_view a, std::string_view b) {
    // Folding keeps the length, so names of different sizes cannot match and the two temporary
    // strings are spared.
    return a.size() == b.size() && Folded(a) == Folded(b);
}

// The names of a key path; false when one is empty or cannot be stored.
bool SplitKeyPath(std::string_view path, std::vector<std::string>* names) {
    // An empty path or a lone '\' gives true with no names, which callers take as the root itself.
    // "\A\B" gives A and B, while "A\\B" and "A\" are refused for their empty name.
    names->clear();
    if (!path.empty() && path[0] == '\\') path.remove_prefix(1);
    if (path.empty()) return true;
    if (!RegTextStorable(path)) return false;
    std::string cur;
    for (size_t i = 0; i < path.size();) {
        size_t n = CharLength(path, i);
        // Only a '\' that is a whole character separates names; as a trail byte it is copied into
        // the current name by the other branch.
        if (n == 1 && path[i] == '\\') {
            if (cur.empty()) return false;
            names->push_back(std::move(cur));
            cur.clear();
        } else {
            cur.append(path.substr(i, n));
        }
        i += n;
    }
    // The last name has no separator after it, so it is added here; an empty one means that the
    // path ended in '\'.
    if (cur.empty()) return false;
    names->push_back(std::move(cur));
    return true;
}

Node* Child(Node* node, std::string_view name) {
    for (auto& c : node->children)
        if (SameName(c->name, name)) return c.get();
    return nullptr;
}

const Node* Child(const Node* node, std::string_view name) {
    // The cast is only there to share the lookup, which changes nothing; the result is const
    // again.
    return Child(const_cast<Node*>(node), name);
}

// The pointer goes into the node's vector, so adding or erasing a value of that node can
// invalidate it.
std::pair<std::string, RegValue>* ValueOf(Node* node, std::string_view name) {
    for (auto& v : node->values)
        if (SameName(v.first, name)) return &v;
    return nullptr;
}

// A name or text in double quotes with '\' and '"' escaped.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        size_t n = CharLength(s, i);
        // A trail byte equal to '\' gets no escape. ReadQuoted steps by the same character
        // lengths, which is what makes the two inverse to each other.
        if (n == 1 && (s[i] == '\\' || s[i] == '"')) out += '\\';
        out.append(s.substr(i, n));
        i += n;
    }
    return out + "\"";
}

// Depth first, a key before its subkeys. A key without values still gets its header line, or it
// would be lost on the next load. The default value is written as a bare @, so a value really
// named "@" stays distinct as a quoted name. The number 31 becomes dword:0000001f.
void WriteKeys(const Node& node, const std::string& path, std::string* out) {
    for (const auto& c : node.children) {
        std::string p = path + "\\" + c->name;
        *out += "[" + p + "]\n";
        for (const auto& [name, value] : c->values) {
            *out += name.empty() ? std::string("@") : Quoted(name);
            *out += '=';
            if (value.type == RegValue::Type::Dword) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "dword:%08x", value.dword);
                *out += hex;
            } else {
                *out += Quoted(value.text);
            }
            *out += '\n';
        }
        *out += '\n';
        WriteKeys(*c, p, out);
    }
}

// Reads a quoted text at s[*i] (the opening quote); *i ends after the closing quote.
bool ReadQuoted(std::string_view s, size_t* i, std::string* out) {
    // On failure *out may hold the part read so far, so callers must drop it.
    out->clear();
    if (*i >= s.size() || s[*i] != '"') return false;
    ++*i;
    while (*i < s.size()) {
        size_t n = CharLength(s, *i);
        char c = s[*i];
        if (n == 1 && c == '"') {
            ++*i;
            return true;
        }
        if (n == 1 && c == '\\') {
            // Only the two escapes that Quoted writes are accepted; any other one, or a '\' at the
            // end of the line, makes the text invalid.
            if (*i + 1 >= s.size() || (s[*i + 1] != '\\' && s[*i + 1] != '"')) return false;
            *out += s[*i + 1];
            *i += 2;
            continue;
        }
        out->append(s.substr(*i, n));
        *i += n;
    }
    // The line ended before a closing quote.
    return false;
}

bool ParseDword(std::string_view s, uint32_t* out) {
    // At most eight hex digits, so the sum below cannot overflow 32 bits. Shorter numbers are
    // accepted: "1f" gives 1 * 16 + 15 = 31.
    if (s.empty() || s.size() > 8) return false;
    uint32_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    *out = v;
    return true;
}

// Dropping the '\r' lets files with CR LF line ends parse. Cutting bytes from the end cannot split
// a double-byte character, since Shift-JIS trail bytes start at 0x40, above blank, tab and CR.
// Blanks inside quotes or brackets are not reached.
std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

}  // namespace

const char* RegRootName(RegRoot root) {
    return root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

bool RegTextStorable(std::string_view text) {
    // The length 3 is given explicitly because the NUL would otherwise end the literal early and
    // not be searched for.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
    // A text that ends inside a double-byte character: written in quotes, its closing quote
    // would be read back as the character's second byte.
    size_t last = 0;
    // Leaves last at the start of the final character. For the bytes 0x41 0x83 it is 1, a lone
    // lead byte, and the text is refused; for 0x83 0x41 it is 0 with a byte following, and the
    // text is accepted.
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) last = i;
    return text.empty() || last + 1 < text.size() ||
           !IsSjisLeadByte(static_cast<uint8_t>(text[last]));
}

RegistryTree::RegistryTree() {
    // Both roots exist from the start, and the other methods dereference them without a check.
    for (auto& r : roots_) r = std::make_unique<Node>();
}

// Defined here because the header only declares Node, and unique_ptr needs the complete type to
// delete it.
RegistryTree::~RegistryTree() = default;

// Declaring the copy operations leaves the class without implicit moves, so std::move on a tree
// copies it too, and the source keeps its roots.
RegistryTree::RegistryTree(const RegistryTree& other) {
    for (int i = 0; i < 2; ++i) roots_[i] = other.roots_[i]->Copy();
}

RegistryTree& RegistryTree::operator=(const RegistryTree& other) {
    if (this != &other)
        for (int i = 0; i < 2; ++i) roots_[i] = other.roots_[i]->Copy();
    return *this;
}

bool RegistryTree::ValidKeyPath(std::string_view path) {
    std::vector<std::string> names;
    return SplitKeyPath(path, &names);
}

// An invalid path answers false, just like a missing key.
bool RegistryTree::KeyExists(RegRoot root, std::string_view path) const {
    std::vector<std::string> names;
    if (!SplitKeyPath(path, &names)) return false;
    const Node* n = roots_[static_cast<int>(root)].get();
    for (const auto& name : names)
        if (!(n = Child(n, name))) return false;
    return true;
}

bool RegistryTree::CreateKey(RegRoot root, std::string_view path, bool* created) {
    if (created) *created = false;
    std::vector<std::string> names;
    if (!SplitKeyPath(path, &names)) return false;
    Node* n = roots_[static_cast<int>(root)].get();
    bool made = false;
    for (const auto& name : names) {
        Node* c = Child(n, name);
        // After the loop this tells about the last name alone. It also covers the parents: if the
        // last key was already there, so were they, and false means that the tree did not change.
        // For the root path it stays false.
        made = !c;
        if (made) {
            n->children.push_back(std::make_unique<Node>());
            c = n->children.back().get();
            c->name = name;
        }
        n = c;
    }
    if (created) *created = made;
    return true;
}

// The result points into the tree and is valid only until the tree is changed or destroyed.
const RegValue* RegistryTree::FindValue(RegRoot root, std::string_view path,
                                        std::string_view name) const {
    std::vector<std::string> names;
    if (!SplitKeyPath(path, &names)) return nullptr;
    const Node* n = roots_[static_cast<int>(root)].get();
    for (const auto& k : names)
        if (!(n = Child(n, k))) return nullptr;
    auto* v = ValueOf(const_cast<Node*>(n), name);
    return v ? &v->second : nullptr;
}

bool RegistryTree::SetValue(RegRoot root, std::string_view path, std::string_view name,
                            RegValue value) {
    // Checked before anything is touched, since a line break in a name or text would break the
    // line format of the file.
    if (!RegTextStorable(name) || !RegTextStorable(value.text)) return false;
    std::vector<std::string> names;
    if (!SplitKeyPath(path, &names)) return false;
    Node* n = roots_[static_cast<int>(root)].get();
    for (const auto& k : names)
        if (!(n = Child(n, k))) return false;
    // An existing value is replaced whole, type included, but keeps its place and the letter case
    // of its first name. The key itself is not created here.
    if (auto* v = ValueOf(n, name))
        v->second = std::move(value);
    else
        n->values.emplace_back(std::string(name), std::move(value));
    return true;
}

bool RegistryTree::DeleteValue(RegRoot root, std::string_view path, std::string_view name) {
    std::vector<std::string> names;
    if (!SplitKeyPath(path, &names)) return false;
    Node* n = roots_[static_cast<int>(root)].get();
    for (const auto& k : names)
        if (!(n = Child(n, k))) return false;
    for (auto it = n->values.begin(); it != n->values.end(); ++it)
        if (SameName(it->first, name)) {
            n->values.erase(it);
            return true;
        }
    return false;
}

bool RegistryTree::DeleteKey(RegRoot root, std::string_view path) {
    std::vector<std::string> names;
    // An empty list of names is the root, which has no parent to be erased from.
    if (!SplitKeyPath(path, &names) || names.empty()) return false;
    Node* n = roots_[static_cast<int>(root)].get();
    // Stops one name short, at the parent, because the key is removed from its parent's list;
    // erasing its unique_ptr destroys the whole subtree.
    for (size_t i = 0; i + 1 < names.size(); ++i)
        if (!(n = Child(n, names[i]))) return false;
    for (auto it = n->children.begin(); it != n->children.end(); ++it)
        if (SameName((*it)->name, names.back())) {
            n->children.erase(it);
            return true;
        }
    return false;
}

std::vector<std::string> RegistryTree::SubKeyNames(RegRoot root, std::string_view path) const {
    std::vector<std::string> out;
    std::vector<std::string> names;
    if (!SplitKeyPath(path, &names)) return out;
    const Node* n = roots_[static_cast<int>(root)].get();
    for (const auto& k : names)
        if (!(n = Child(n, k))) return out;
    for (const auto& c : n->children) out.push_back(c->name);
    return out;
}

std::vector<std::string> RegistryTree::ValueNames(RegRoot root, std::string_view path) const {
    std::vector<std::string> out;
    std::vector<std::string> names;
    if (!SplitKeyPath(path, &names)) return out;
    const Node* n = roots_[static_cast<int>(root)].get();
    for (const auto& k : names)
        if (!(n = Child(n, k))) return out;
    for (const auto& v : n->values) out.push_back(v.first);
    return out;
}

std::string RegistryTree::Text() const {
    std::string out = std::string(kHeader) + "\n\n";
    // Index 0 is the current user and 1 the local machine, matching the enum values that the other
    // methods cast to an index.
    WriteKeys(*roots_[0], RegRootName(RegRoot::CurrentUser), &out);
    WriteKeys(*roots_[1], RegRootName(RegRoot::LocalMachine), &out);
    return out;
}

bool RegistryTree::Parse(std::string_view text, std::string* error) {
    *this = RegistryTree();
    // Clears the tree again, so that the keys read before the bad line do not remain.
    auto fail = [&](size_t line, const std::string& why) {
        *this = RegistryTree();
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return false;
    };
    bool header = false;
    // The key that the next value lines belong to; empty until the first key line and after a line
    // naming just a root.
    std::optional<std::pair<RegRoot, std::string>> key;
    size_t lineNo = 0;
    size_t pos = 0;
    // With <= the last line is handled even without a '\n'. A text that ends in '\n' yields one
    // more empty line, which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimmedLine(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (line.empty()) continue;
        if (!header) {
            // The first line that is not blank must be the header exactly, letter case included.
            if (line != kHeader) return fail(lineNo, "not a REGEDIT4 file");
            header = true;
            continue;
        }
        if (line.find('\0') != std::string_view::npos) return fail(lineNo, "a NUL byte");
        if (line.front() == '[') {
            if (line.back() != ']') return fail(lineNo, "a key line without its ']'");
            std::string_view path = line.substr(1, line.size() - 2);
            size_t slash = path.find('\\');
            // Without a '\' slash is npos, and substr then takes the whole path as the root name.
            std::string_view rootName = path.substr(0, slash);
            RegRoot root;
            if (SameName(rootName, RegRootName(RegRoot::CurrentUser)))
                root = RegRoot::CurrentUser;
            else if (SameName(rootName, RegRootName(RegRoot::LocalMachine)))
                root = RegRoot::LocalMachine;
            else
                return fail(lineNo, "an unknown root");
            std::string rest(slash == std::string_view::npos ? std::string_view()
                                                             : path.substr(slash + 1));
            if (rest.empty()) {
                key.reset();  // a root: it holds no values of its own
                continue;
            }
            // CreateKey makes missing parents and accepts existing keys, so a subkey may come
            // before its parent, and a key listed twice is merged.
            if (!CreateKey(root, rest)) return fail(lineNo, "a bad key path");
            key.emplace(root, rest);
            continue;
        }
        if (!key) return fail(lineNo, "a value outside every key");
        std::string name;
        size_t i = 0;
        if (line[0] == '@') {
            i = 1;
        } else if (!ReadQuoted(line, &i, &name)) {
            return fail(lineNo, "a bad value name");
        }
        // The '=' must follow the name directly; blanks around it are refused.
        if (i >= line.size() || line[i] != '=') return fail(lineNo, "a value without '='");
        std::string_view data = line.substr(i + 1);
        RegValue value;
        if (data.substr(0, 6) == "dword:") {
            if (!ParseDword(data.substr(6), &value.dword)) return fail(lineNo, "a bad dword");
            value.type = RegValue::Type::Dword;
        } else {
            size_t j = 0;
            // The closing quote must end the line, so anything after the text is an error instead
            // of being dropped silently.
            if (!ReadQuoted(data, &j, &value.text) || j != data.size())
                return fail(lineNo, "a bad text value");
        }
        // A name repeated within a key replaces the earlier value.
        if (!SetValue(key->first, key->second, name, std::move(value)))
            return fail(lineNo, "a value that cannot be stored");
    }
    // Reached without a header when the text is empty or holds only blank lines.
    if (!header) return fail(1, "not a REGEDIT4 file");
    return true;
}

// --- stores ---

bool MemoryRegistryStore::Read(const std::function<void(const RegistryTree&)>& look, std::string*) {
    look(tree_);
    return true;
}

bool MemoryRegistryStore::Update(const std::function<bool(RegistryTree&)>& change, std::string*) {
    // The callback works on a copy, so edits it made before returning false are discarded. As in
    // the file store, a declined change still counts as success.
    RegistryTree copy = tree_;
    if (change(copy)) tree_ = std::move(copy);
    return true;
}

namespace {

// An exclusive lock on a lock file beside the registry, held for one operation.
class FileLock {
public:
    explicit FileLock(const std::string& path) {
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile; an inherited copy
        // would hold the lock after this one is closed. O_NOFOLLOW makes the open fail on a
        // symbolic link.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) {
            error_ = "cannot open the lock file " + path + ": " + std::strerror(errno);
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            // A signal interrupted the wait; the lock is not held yet, so ask again.
            if (errno == EINTR) continue;
            error_ = "cannot lock " + path + ": " + std::strerror(errno);
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    ~FileLock() {
        // Closing the descriptor releases the lock. The lock file itself stays for the next
        // operation.
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

bool LoadTree(const std::string& path, RegistryTree* tree, std::string* error) {
    struct stat st;
    // Only a path that does not exist counts as an empty registry. lstat does not follow links, so
    // a dangling link is not mistaken for a missing file, and its other errors go on to the read,
    // not to an empty tree that a later write would store.
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
        *tree = RegistryTree();
        return true;
    }
    std::string bytes;
    std::string why;
    if (!ReadWholeFile(path, &bytes, &why)) {
        if (error) *error = "cannot read the registry: " + why;
        return false;
    }
    if (!tree->Parse(bytes, &why)) {
        if (error) *error = "the registry " + path + " is damaged (" + why + ")";
        return false;
    }
    return true;
}

}  // namespace

FileRegistryStore::FileRegistryStore(std::string path) : path_(std::move(path)) {}

bool FileRegistryStore::Read(const std::function<void(const RegistryTree&)>& look,
                             std::string* error) {
    // Reading takes the exclusive lock too, so it waits for a running update and creates the lock
    // file if needed.
    FileLock lock(path_ + ".lock");
    if (!lock.Held()) {
        if (error) *error = lock.Error();
        return false;
    }
    RegistryTree tree;
    if (!LoadTree(path_, &tree, error)) return false;
    look(tree);
    return true;
}

bool FileRegistryStore::Update(const std::function<bool(RegistryTree&)>& change,
                               std::string* error) {
    // Held from loading to writing. Otherwise two programs could load the same tree, and the later
    // write would lose the earlier one's change.
    FileLock lock(path_ + ".lock");
    if (!lock.Held()) {
        if (error) *error = lock.Error();
        return false;
    }
    RegistryTree tree;
    if (!LoadTree(path_, &tree, error)) return false;
    // Nothing to store: the file is not rewritten, and this is success, not an error.
    if (!change(tree)) return true;
    std::string why;
    if (!WriteFileAtomically(path_, tree.Text(), &why)) {
        if (error) *error = "cannot write the registry: " + why;
        return false;
    }
    return true;
}

std::string RegistryFilePath() {
    return JoinPath(WindowsDir(), "REGISTRY.REG");
}

// --- the session handle ---

void Registry::Look(const std::function<void(const RegistryTree&)>& look) {
    // Turns a store failure into an exception, so the methods below need to handle only the
    // answers of the tree.
    std::string error;
    if (!store_.Read(look, &error)) throw RegistryError(error);
}

// The callback's result decides whether the tree is stored. The methods below therefore return the
// tree's own answer from it, often through an assignment that also keeps it for the caller.
void Registry::Change(const std::function<bool(RegistryTree&)>& change) {
    std::string error;
    if (!store_.Update(change, &error)) throw RegistryError(error);
}

// The reference goes into open_ and ends with CloseKey or the next OpenKey.
const std::string& Registry::OpenPath() const {
    if (!open_) throw RegistryError("no registry key is open");
    return *open_;
}

bool Registry::OpenKey(std::string_view path, bool canCreate, bool* created) {
    if (created) *created = false;
    // The old key is closed first, so after a throw or a false result no key is open, rather than
    // the previous one.
    CloseKey();
    if (!RegistryTree::ValidKeyPath(path))
        throw RegistryError("invalid registry key " + SjisToUtf8(path));
    bool exists = false;
    if (canCreate) {
        bool made = false;
        Change([&](RegistryTree& t) {
            t.CreateKey(root_, path, &made);
            // False when the key was already there, so opening an existing key does not rewrite
            // the store.
            return made;
        });
        exists = true;
        if (created) *created = made;
    } else {
        Look([&](const RegistryTree& t) { exists = t.KeyExists(root_, path); });
    }
    // Only the path is remembered. Another program may delete the key later, which the value calls
    // then find out for themselves.
    if (exists) open_ = std::string(path);
    return exists;
}

void Registry::CloseKey() {
    open_.reset();
}

bool Registry::KeyExists(std::string_view path) {
    bool exists = false;
    Look([&](const RegistryTree& t) { exists = t.KeyExists(root_, path); });
    return exists;
}

bool Registry::DeleteKey(std::string_view path) {
    bool done = false;
    // The session's open path is not touched, even if it lies in the deleted part: writes to it
    // then throw, and lookups find nothing.
    Change([&](RegistryTree& t) { return done = t.DeleteKey(root_, path); });
    return done;
}

void Registry::WriteString(std::string_view name, std::string_view text) {
    const std::string& key = OpenPath();
    // Checked ahead of the change, so that a failure of SetValue below can only mean that the key
    // no longer exists.
    if (!RegTextStorable(name) || !RegTextStorable(text))
        throw RegistryError("a registry value cannot hold a line break: " + SjisToUtf8(name));
    bool done = false;
    Change(
        [&](RegistryTree& t) { return done = t.SetValue(root_, key, name, RegValue::Text(text)); });
    if (!done) throw RegistryError("the registry key " + SjisToUtf8(key) + " is gone");
}

void Registry::WriteInteger(std::string_view name, int32_t value) {
    const std::string& key = OpenPath();
    if (!RegTextStorable(name))
        throw RegistryError("a registry value cannot hold a line break: " + SjisToUtf8(name));
    bool done = false;
    Change([&](RegistryTree& t) {
        // The sign survives as a bit pattern: -1 is stored as dword:ffffffff, and FindInteger
        // casts it back to -1.
        return done = t.SetValue(root_, key, name, RegValue::Dword(static_cast<uint32_t>(value)));
    });
    if (!done) throw RegistryError("the registry key " + SjisToUtf8(key) + " is gone");
}

bool Registry::ValueExists(std::string_view name) {
    const std::string& key = OpenPath();
    bool exists = false;
    Look([&](const RegistryTree& t) { exists = t.FindValue(root_, key, name) != nullptr; });
    return exists;
}

std::optional<int32_t> Registry::FindInteger(std::string_view name) {
    const std::string& key = OpenPath();
    std::optional<int32_t> out;
    Look([&](const RegistryTree& t) {
        const RegValue* v = t.FindValue(root_, key, name);
        // The number is copied out here, because v points into a tree that may be gone once Look
        // returns.
        if (v && v->type == RegValue::Type::Dword) out = static_cast<int32_t>(v->dword);
    });
    return out;
}

int32_t Registry::ReadInteger(std::string_view name) {
    std::optional<int32_t> v = FindInteger(name);
    // A missing value, a text value and a deleted key all end in this one error; FindInteger is
    // the call for values that may be absent.
    if (!v) throw RegistryError("invalid data type for '" + SjisToUtf8(name) + "'");
    return *v;
}

std::optional<std::string> Registry::FindString(std::string_view name) {
    const std::string& key = OpenPath();
    std::optional<std::string> out;
    Look([&](const RegistryTree& t) {
        const RegValue* v = t.FindValue(root_, key, name);
        // A number is not converted to text; it gives no result, like a missing value.
        if (v && v->type == RegValue::Type::Text) out = v->text;
    });
    return out;
}

bool Registry::DeleteValue(std::string_view name) {
    const std::string& key = OpenPath();
    bool done = false;
    // False both for a missing value and for a deleted key, and in either case nothing is written.
    Change([&](RegistryTree& t) { return done = t.DeleteValue(root_, key, name); });
    return done;
}

}  // namespace plat
