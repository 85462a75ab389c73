// The objects a host keeps outlive the module that filled them: read, copied
// and deleted after the calculator is destroyed and the module closed, they
// answer as before, since their code is the support library's. And the
// module carries no code of the object model's classes of its own, and its
// dynamic symbol table defines its five entry points alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "tests/kept_objects.h"
#include "tests/support/child_process.h"
#include "tests/support/module_mappings.h"

namespace {

// The lines `command` prints.
std::string output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return "";
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) != 0;) text.append(buffer, n);
    return text;
}

}  // namespace

TEST(HostKeepsObjects, ObjectsOfEveryItemReadCopyAndDeleteAfterTheModuleIsClosed) {
    const std::filesystem::path file = std::filesystem::canonical(DD_MODULE_PATH);
    // In a child: before the object model's code was the support library's
    // alone, the first read of a kept object ended the process.
    Child child = inChild([&] { return keepObjectsBeyondTheModule(file.string(), [&] { return !mappingsOf(file).empty(); }); },
                          ChildBounds{120, 0});
    EXPECT_TRUE(child.exitedCleanly()) << child.ending();
    EXPECT_EQ(child.output, "");
}

// The vtables and type_info of the object model's classes are emitted once,
// in the support library; the module defines none of them. (Its own classes,
// the calculator and the identity object, have theirs in the module.)
TEST(HostKeepsObjects, TheModuleDefinesNoVtableOrTypeInfoOfTheObjectModel) {
    const std::string module = output("nm -C --defined-only '" DD_MODULE_PATH "'");
    const std::string support = output("nm -C --defined-only --dynamic '" DD_SUPPORT_PATH "'");
    ASSERT_NE(module.find("GetAttributeCalculation"), std::string::npos) << "nm read no symbols of the module";
    // A line of nm's: address, type, then "vtable for CDDVariable" and the like.
    std::string found;
    std::istringstream lines(module);
    for (std::string line; std::getline(lines, line);)
        for (const char* what : {" vtable for ", " typeinfo for ", " typeinfo name for "})
            if (auto at = line.find(what); at != std::string::npos) {
                const std::string name = line.substr(at + std::strlen(what));
                if (name.starts_with("CDD") || name.starts_with("CVB") || name.starts_with("CStrPP"))
                    found += name + "\n";
            }
    EXPECT_EQ(found, "") << "the module defines these of the object model's classes";
    // Where they are instead: exported by the support library.
    for (const char* name : {"vtable for CDDVariable", "typeinfo for CDDObject", "vtable for CDDCommonVariant",
                             "vtable for CDDOrderedSet<CDDEnumerator>", "vtable for CDDEnumeratorSet"})
        EXPECT_NE(support.find(name), std::string::npos) << name << " is not exported by the support library";
}

// A host that loads the module into the global scope (RTLD_GLOBAL) offers
// what the module defines there to every library loaded after it, such as
// the standard library's weak vtables and type_info of the module's shared
// pointer over the definitions; a library bound to one of them would keep
// the module in the process. So the module defines its five entry points and
// nothing else, as the Windows DLL exports them.
TEST(HostKeepsObjects, TheModuleDefinesItsFiveEntryPointsAloneForTheDynamicLinker) {
    const std::string table = output("nm -D --defined-only '" DD_MODULE_PATH "'");
    // A line of nm's: address, type, name.
    std::set<std::string> defined;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name) defined.insert(name);
    }
    const std::set<std::string> entryPoints = {"DllRegisterServer", "DllUnregisterServer", "GetAttributeCalcDataCategory",
                                               "GetAttributeCalculation", "GetInformation"};
    EXPECT_EQ(defined, entryPoints) << "the names that nm -D --defined-only lists";
}
