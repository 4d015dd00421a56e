// The registry file as the install programs read it: the REGEDIT4 text parsed into the tree,
// every key and value walked, the values the programs read found by their names, the programs'
// changes made, and the text written and read back.
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/registry.h"

namespace {

using plat::RegistryTree;
using plat::RegRoot;
using plat::RegValue;

// Every key below `path` with its values, in the tree's order; checks that each name found
// finds its key or value again.
void Walk(const RegistryTree& t, RegRoot root, const std::string& path, int depth, size_t* seen) {
    FUZZ_CHECK(depth < 1000);
    for (const std::string& name : t.ValueNames(root, path)) {
        FUZZ_CHECK(t.FindValue(root, path, name) != nullptr);
        ++*seen;
    }
    for (const std::string& name : t.SubKeyNames(root, path)) {
        const std::string child = path.empty() ? name : path + "\\" + name;
        FUZZ_CHECK(t.KeyExists(root, child));
        ++*seen;
        Walk(t, root, child, depth + 1, seen);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegistryTree tree;
    std::string error;
    if (!tree.Parse(fuzz::Bytes(data, size), &error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(tree.Text() == RegistryTree().Text());  // refused: left empty
        return 0;
    }
    size_t seen = 0;
    for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine})
        Walk(tree, root, "", 0, &seen);

    // What the file holds is written back as a text that reads as the same tree.
    const std::string text = tree.Text();
    RegistryTree back;
    FUZZ_CHECK(back.Parse(text, &error));
    FUZZ_CHECK(back.Text() == text);

    // The programs' changes: the shared uninstaller's count raised, a product registered and
    // removed again, each first key taken away.
    const std::string shared = "Software\\Vostrane\\VOSTRANE_UNINST";
    FUZZ_CHECK(tree.CreateKey(RegRoot::CurrentUser, shared));
    const RegValue* count = tree.FindValue(RegRoot::CurrentUser, shared, "Count");
    const uint32_t next = count && count->type == RegValue::Type::Dword ? count->dword + 1 : 0;
    FUZZ_CHECK(tree.SetValue(RegRoot::CurrentUser, shared, "Count", RegValue::Dword(next)));
    const std::string product = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Product";
    FUZZ_CHECK(tree.CreateKey(RegRoot::LocalMachine, product));
    FUZZ_CHECK(tree.SetValue(RegRoot::LocalMachine, product, "UninstallString",
                             RegValue::Text("/win/VOSCLEAN /inst/LOG.INU")));
    FUZZ_CHECK(tree.DeleteKey(RegRoot::LocalMachine, product));
    FUZZ_CHECK(!tree.KeyExists(RegRoot::LocalMachine, product));
    for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine}) {
        const std::vector<std::string> keys = tree.SubKeyNames(root, "");
        if (!keys.empty()) FUZZ_CHECK(tree.DeleteKey(root, keys.front()));
    }
    const std::string changed = tree.Text();
    RegistryTree again;
    FUZZ_CHECK(again.Parse(changed, &error));
    FUZZ_CHECK(again.Text() == changed);
    return 0;
}
