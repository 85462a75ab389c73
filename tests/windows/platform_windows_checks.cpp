// The platform layer on the Windows API, against the real system: the
// registry answers as the Linux store does (every failure an error number,
// nothing created by a refused call), and the module path of a file reached
// through short 8.3 names is its long name. Built by a Windows build and run
// under Wine by tools/windows-ci.sh, from a folder whose names are long, as
//     ddplatformchecks.exe [MODULE]
// With MODULE (a module DLL in such a folder, beside ddsupport.dll) it also
// loads the module through the short name of that path and checks the paths
// the module reports. Prints one line per failed check and
// "N passed, N failed"; exits 1 if any failed.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "abi/entry_points.h"
#include "abi/module_information.h"
#include "platform/module_path.h"
#include "platform/registry.h"

namespace {

int passed = 0, failed = 0;

void check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

void checkResult(long result, long expected, const std::string& what) {
    check(result == expected, what + ": " + std::to_string(result) + ", expected " + std::to_string(expected));
}

// A test key of its own, below HKEY_LOCAL_MACHINE\SOFTWARE.
const std::string kTestKey = "SOFTWARE\\DDPlatformChecks";

void registry() {
    using namespace platform;
    RegistryApi& api = systemRegistry();
    checkResult(api.connectLocalMachine(nullptr), kErrorInvalidParameter, "connect without a result");
    RegKey root = nullptr;
    checkResult(api.connectLocalMachine(&root), kErrorSuccess, "connect");

    RegKey key = nullptr;
    checkResult(api.createKey(root, kTestKey + "\\a\\b", kKeyWrite | kKeyRead, &key), kErrorSuccess,
                "create with the keys on the way");
    checkResult(api.setText(key, "Text", "C:\\Program Files\\x.dll"), kErrorSuccess, "set a text");
    checkResult(api.setNumber(key, "Number", 0x80000001u), kErrorSuccess, "set a number");
    checkResult(api.setText(key, "Text", "again"), kErrorSuccess, "set a text again");
    std::vector<RegistryValue> values;
    checkResult(api.readValues(key, &values), kErrorSuccess, "read the values");
    int texts = 0, numbers = 0;
    for (const RegistryValue& v : values) {
        if (v.name == "Text") texts += v.type == RegistryValueType::text && v.text == "again";
        if (v.name == "Number") numbers += v.type == RegistryValueType::number && v.number == 0x80000001u;
    }
    check(values.size() == 2 && texts == 1 && numbers == 1, "the two values read back, the text without its zero");
    checkResult(api.readValues(key, nullptr), kErrorInvalidParameter, "read without a result");

    // Refused arguments: nothing is created.
    RegKey none = nullptr;
    for (const std::string& path : {std::string(), kTestKey + "\\\\c", kTestKey + "\\", "\\" + kTestKey})
        checkResult(api.createKey(root, path, kKeyWrite, &none), kErrorInvalidParameter, "create '" + path + "'");
    checkResult(api.createKey(root, kTestKey + "\\c", kKeyWrite, nullptr), kErrorInvalidParameter,
                "create without a result");
    checkResult(api.openKey(root, kTestKey + "\\c", kKeyRead, &none), kErrorFileNotFound,
                "a refused create made no key");
    checkResult(api.openKey(root, kTestKey + "\\missing", kKeyRead, &none), kErrorFileNotFound, "open a missing key");

    RegKey parent = nullptr;
    checkResult(api.openKey(root, kTestKey, kKeyWrite, &parent), kErrorSuccess, "open the test key");
    checkResult(api.deleteKey(parent, "a"), kErrorAccessDenied, "delete a key that has a subkey");
    checkResult(api.deleteKey(parent, "missing"), kErrorFileNotFound, "delete a missing key");
    checkResult(api.deleteKey(parent, ""), kErrorInvalidParameter, "delete ''");
    checkResult(api.closeKey(key), kErrorSuccess, "close");
    checkResult(api.setText(key, "Text", "x"), kErrorInvalidHandle, "set on a closed key");
    checkResult(api.deleteKey(parent, "a\\b"), kErrorSuccess, "delete the subkey");
    checkResult(api.deleteKey(parent, "a"), kErrorSuccess, "delete the emptied key");
    checkResult(api.closeKey(parent), kErrorSuccess, "close the test key");
    checkResult(api.deleteKey(root, kTestKey), kErrorSuccess, "delete the test key");
    checkResult(api.openKey(root, kTestKey, kKeyRead, &none), kErrorFileNotFound, "the test key is gone");
    checkResult(api.closeKey(root), kErrorSuccess, "close the root");
}

int anchor;  // an address inside this program

void modulePath() {
    using namespace platform;
    char own[MAX_PATH * 4];
    DWORD length = GetModuleFileNameA(nullptr, own, sizeof own);
    check(length > 0 && length < sizeof own, "the program's own name");
    std::string longName(own, length);
    check(moduleFileName(&anchor) == longName, "moduleFileName of an address of the program: " + moduleFileName(&anchor));
    check(moduleFileName(reinterpret_cast<const void*>(&modulePath)) == longName, "moduleFileName of its code");

    char shortName[MAX_PATH * 4];
    DWORD shortLength = GetShortPathNameA(longName.c_str(), shortName, sizeof shortName);
    check(shortLength > 0 && std::string(shortName, shortLength) != longName,
          "the program's folder has short names: " + std::string(shortName, shortLength));
    std::string expanded = expandLongNames(std::string(shortName, shortLength), kPathSeparator, lookUpLongName);
    check(expanded == longName, "the short name expanded: " + expanded);
    check(basePathOf(expanded, kPathSeparator) + ".exe" == longName ||
              basePathOf(expanded, kPathSeparator) + ".EXE" == longName,
          "the base path ends before the extension");

    check(!lookUpLongName(longName + ".missing"), "no long name for a missing file");
    check(!lookUpLongName(longName.substr(0, longName.rfind('\\')) + "\\*"), "no long name for a wildcard");
    std::string unchanged = longName.substr(0, 3) + "no such folder\\x.dll";
    check(expandLongNames(unchanged, kPathSeparator, lookUpLongName) == unchanged,
          "a name that cannot be looked up stays as it was");
}

// The module's own paths, loaded by the short name of `path`.
void loadedModule(const std::string& path) {
    char shortName[MAX_PATH * 4];
    DWORD length = GetShortPathNameA(path.c_str(), shortName, sizeof shortName);
    check(length > 0 && std::string(shortName, length) != path, "the module has a short name");
    HMODULE module = LoadLibraryA(shortName);
    check(module != nullptr, std::string("load the module as ") + shortName);
    if (module == nullptr) return;
    auto getInformation =
        reinterpret_cast<GetInformationFn>(reinterpret_cast<void*>(GetProcAddress(module, "GetInformation")));
    check(getInformation != nullptr, "GetInformation exported");
    if (getInformation != nullptr) {
        ModuleInformationInterface* information = getInformation();
        CStrPP* full = information->getModulePath();
        CStrPP* base = information->getModuleBasePath();
        check(full->bytes() == path, "the module reports its long path: " + full->bytes());
        check(base->bytes() == path.substr(0, path.rfind('.')), "and its base path: " + base->bytes());
        delete full;
        delete base;
        delete information;
    }
    FreeLibrary(module);
}

}  // namespace

int main(int argc, char** argv) {
    registry();
    modulePath();
    if (argc > 1) loadedModule(argv[1]);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
