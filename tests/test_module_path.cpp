// The module path: the long-name walk with Windows rules (a fake lookup of
// short 8.3 names), the same walk over real Linux files, the base path, and
// the path the loaded module reports for itself.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "abi/entry_points.h"
#include "abi/module_information.h"
#include "host/module_loader.h"
#include "platform/module_path.h"
#include "tests/registry_test_support.h"

using platform::basePathOf;
using platform::expandLongNames;

namespace {

// A Windows file system with short names: each path up to a component maps
// to that component's long name; anything else is not found.
struct FakeWindowsLookup {
    std::map<std::string, std::string> entries = {
        {"C:\\PROGRA~1", "Program Files"},
        {"C:\\PROGRA~1\\VEKQZP~1.DLL", "VEKQZPB15210101.dll"},
        {"C:\\PROGRA~1\\TOLVAN~1", "Tolvane Devices"},
        {"C:\\PROGRA~1\\TOLVAN~1\\VEKQZP~1.DLL", "VEKQZPB15210101.dll"},
    };
    std::vector<std::string> asked;
    std::optional<std::string> operator()(const std::string& path) {
        asked.push_back(path);
        auto found = entries.find(path);
        if (found == entries.end()) return std::nullopt;
        return found->second;
    }
};

TEST(LongNameWalk, ExpandsEveryShortComponent) {
    FakeWindowsLookup lookup;
    std::string path = expandLongNames("C:\\PROGRA~1\\VEKQZP~1.DLL", '\\', std::ref(lookup));
    EXPECT_EQ(path, "C:\\Program Files\\VEKQZPB15210101.dll");
    EXPECT_EQ(basePathOf(path, '\\'), "C:\\Program Files\\VEKQZPB15210101");
    EXPECT_EQ(lookup.asked, (std::vector<std::string>{"C:\\PROGRA~1", "C:\\PROGRA~1\\VEKQZP~1.DLL"}));

    EXPECT_EQ(expandLongNames("C:\\PROGRA~1\\TOLVAN~1\\VEKQZP~1.DLL", '\\', FakeWindowsLookup{}),
              "C:\\Program Files\\Tolvane Devices\\VEKQZPB15210101.dll");
}

TEST(LongNameWalk, AnyFailedLookupKeepsTheNameAsReturned) {
    const char* names[] = {
        "C:\\MISSING\\VEKQZP~1.DLL",            // first component
        "C:\\PROGRA~1\\TOLVAN~1\\MISSING.DLL",  // last component
        "C:\\PROGRA~1\\MISSING~1\\VEKQZP~1.DLL",
        "C:\\PROGRA~1\\VEKQZP~1.DLL\\",          // an empty last component
    };
    for (const char* name : names) EXPECT_EQ(expandLongNames(name, '\\', FakeWindowsLookup{}), name);
}

TEST(LongNameWalk, ANameWithoutSeparatorAfterTheDriveIsKept) {
    FakeWindowsLookup lookup;
    EXPECT_EQ(expandLongNames("C:VEKQZP~1.DLL", '\\', std::ref(lookup)), "C:VEKQZP~1.DLL");
    EXPECT_EQ(expandLongNames("", '\\', std::ref(lookup)), "");
    EXPECT_TRUE(lookup.asked.empty());
}

TEST(BasePath, CutsOnlyTheLastComponentsExtension) {
    struct Case {
        const char* path;
        char separator;
        const char* base;
    } cases[] = {
        {"C:\\Program Files\\VEKQZPB15210101.dll", '\\', "C:\\Program Files\\VEKQZPB15210101"},
        {"/opt/dd/VEKQZPB15210101.so", '/', "/opt/dd/VEKQZPB15210101"},
        {"/opt/dd/archive.tar.gz", '/', "/opt/dd/archive.tar"},
        {"/opt/dd/VEKQZPB15210101", '/', "/opt/dd/VEKQZPB15210101"},
        {"/opt/v2.31/VEKQZPB15210101", '/', "/opt/v2.31/VEKQZPB15210101"},
        {"C:\\v2.31\\VEKQZPB15210101", '\\', "C:\\v2.31\\VEKQZPB15210101"},
        {"module", '/', "module"},
        {"", '/', ""},
    };
    for (const auto& c : cases) EXPECT_EQ(basePathOf(c.path, c.separator), c.base) << c.path;
}

class RealFiles : public ::testing::Test {
protected:
    RealFiles() {
        std::filesystem::create_directories(store.dir + "/dir with space/v2.31");
        file = store.dir + "/dir with space/v2.31/VEKQZPB15210101.so";
        std::ofstream(file) << "x";
    }
    TempStore store;
    std::string file;
};

TEST_F(RealFiles, LinuxNamesAreTheirOwnLongNames) {
    EXPECT_EQ(expandLongNames(file, '/', platform::lookUpLongName), file);
    std::string missing = store.dir + "/dir with space/absent/VEKQZPB15210101.so";
    EXPECT_EQ(expandLongNames(missing, '/', platform::lookUpLongName), missing);
}

TEST_F(RealFiles, TheLoadedModuleReportsItsAbsolutePath) {
    // A copy of the module, loaded by a relative name from another working
    // folder than the one its path is asked in: the name is absolute against
    // the folder it was loaded from.
    std::filesystem::copy_file(DD_MODULE_PATH, file, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(store.dir);
    std::unique_ptr<LoadedModule> module;
    try {
        module = std::make_unique<LoadedModule>("./dir with space/v2.31/VEKQZPB15210101.so");
    } catch (...) {
        std::filesystem::current_path(before);
        throw;
    }
    std::filesystem::current_path(before);
    std::unique_ptr<ModuleInformationInterface> info(module->entry<GetInformationFn>("GetInformation")());
    std::unique_ptr<CStrPP> path(info->getModulePath()), base(info->getModuleBasePath());
    EXPECT_EQ(path->bytes(), file);
    EXPECT_EQ(base->bytes(), store.dir + "/dir with space/v2.31/VEKQZPB15210101");
}

}  // namespace
