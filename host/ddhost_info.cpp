// ddhost info, register and unregister: the module's identity and data
// categories, and its self-registration, as JSON Lines.
//
// info asks every operation of the identity object once (the standard menus
// and special items by probing their number ranges, printing those that have
// a name), then prints the data-category table. register and unregister call
// the export, print its result and then the device key as the registry holds
// it afterwards. Texts are converted from ISO 8859-1 to UTF-8.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "abi/entry_points.h"
#include "host/ddhost_commands.h"
#include "host/ddhost_output.h"
#include "platform/registry.h"
#ifndef _WIN32
#include <grp.h>
#include <pwd.h>

#include "platform/registry_file.h"
#include "platform/store_lock.h"
#endif

namespace {

// Takes ownership of a text the module returned and deletes it when done; a null pointer gives an
// empty string. The bytes come back unconverted: `text` turns them into UTF-8 for the JSON.
std::string taken(CStrPP* text) {
    std::unique_ptr<CStrPP> owned(text);
    return owned ? owned->bytes() : std::string();
}

// One output line: {"operation", "result"}. The three-argument form adds "argument" between them,
// for the probed menus, special items and properties.
Json answer(const char* operation, Json result) { return {{"operation", operation}, {"result", std::move(result)}}; }

Json answer(const char* operation, Json argument, Json result) {
    return {{"operation", operation}, {"argument", std::move(argument)}, {"result", std::move(result)}};
}

// The device key's values as the registry holds them now.
Json deviceKey(const std::string& deviceName) {
    // Connects to the local machine, opens the device key below deviceFamilyKey, reads its values,
    // then closes the key before the root. A missing key gives "exists": false, and any other
    // failure an "error" number that runServerCall reports.
    platform::RegistryApi& registry = platform::systemRegistry();
    std::string path = std::string(deviceFamilyKey) + "\\" + deviceName;
    Json json = {{"key", text("HKEY_LOCAL_MACHINE\\" + path)}};
    platform::RegKey root = nullptr, key = nullptr;
    long error = registry.connectLocalMachine(&root);
    std::vector<platform::RegistryValue> values;
    // Each step runs only if the one before it succeeded, so `error` holds the first failure, and
    // a handle is closed only once it was opened.
    if (!error) {
        error = registry.openKey(root, path, platform::kKeyRead, &key);
        if (!error) {
            error = registry.readValues(key, &values);
            registry.closeKey(key);
        }
        registry.closeKey(root);
    }
    if (!error) {
        json["exists"] = true;
        Json& list = json["values"] = Json::array();
        for (const auto& value : values) {
            // Numbers print as REG_DWORD with numeric data. A text value prints as REG_SZ, and any
            // other type as "other" with its text field.
            if (value.type == platform::RegistryValueType::number)
                list.push_back({{"name", text(value.name)}, {"type", "REG_DWORD"}, {"data", value.number}});
            else
                list.push_back({{"name", text(value.name)},
                                {"type", value.type == platform::RegistryValueType::text ? "REG_SZ" : "other"},
                                {"data", text(value.text)}});
        }
    } else if (error == platform::kErrorFileNotFound) {
        // A key that is not there, as after a successful unregister, is a normal answer and not an
        // error.
        json["exists"] = false;
    } else {
        json["error"] = error;
    }
    return json;
}

#ifndef _WIN32
// Where the store is, by the rule of platform/registry_file.h.
std::string storeRule() {
    // Used in the register and unregister help footers; the path in force at the time is added
    // beside it.
    return std::string("the file ") + platform::kRegistryFileVariable + " names when it is set and not empty, else " +
           platform::kDefaultRegistryFile;
}

// `text` as one word of a shell command line.
std::string shellQuoted(const std::string& text) {
    // Each single quote becomes '\'' (close the quote, add an escaped quote, reopen), so it's
    // becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The name of the account `uid`, or its number where it has none.
std::string accountName(uid_t uid) {
    // A 16 KiB buffer. Any failure, no such account, or a buffer that is too small all fall back
    // to "uid N".
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_name;
    return "uid " + std::to_string(uid);
}

// The name of the group `gid`, or its number where it has none.
std::string groupName(gid_t gid) {
    struct group entry {};
    struct group* found = nullptr;
    // The same as accountName: any failure falls back to "gid N".
    std::vector<char> buffer(16384);
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->gr_name;
    return "gid " + std::to_string(gid);
}

// What stands at a name beside the store, in words; "$owner" stands for the
// account owning it.
constexpr std::pair<platform::StoreNameHolds, const char*> kHoldsWords[] = {
    {platform::StoreNameHolds::lock, "an empty file of $owner's, as changes make the lock"},
    {platform::StoreNameHolds::emptyFile, "an empty file of $owner's, not as changes make the lock (its owner or mode)"},
    {platform::StoreNameHolds::data, "a file of $owner's that holds data"},
    {platform::StoreNameHolds::linked, "a file of $owner's with more than one name"},
    {platform::StoreNameHolds::folder, "a folder of $owner's"},
    {platform::StoreNameHolds::link, "a symbolic link of $owner's"},
    {platform::StoreNameHolds::otherKind, "a pipe, a socket or a device of $owner's"},
};

// Why what stands there kept a change out, and what clears it, in words: at
// the lock's name, and at a name the store reserves beside it. "$owner"
// stands for the account owning it, "$remove" for who may remove it and how,
// "$bound" and "$all" for how long a change waits for one holder and in all.
struct LockWords {
    // A null text means this sight has no words at that kind of name, and lockText then falls
    // through to its general message.
    platform::LockSight sight;
    const char* atLock;
    const char* atReserved;
};
// Searched by lockText for the first row whose sight matches and whose text for the current kind
// of name is not null.
constexpr LockWords kLockWords[] = {
    {platform::LockSight::held,
     "which a process holds: a change of the store held it for longer than $bound, or changes held it in turn for "
     "$all, or a change hangs or was stopped, or another program (an earlier version's change, say) holds the "
     "file; once it lets go, changes go on",
     "which a process holds: a change that makes it, or another program; once it lets go, changes go on"},
    {platform::LockSight::unopened,
     "which this account may not open, so it cannot tell whether a process holds it (an earlier version's lock, "
     "say): root's next change takes it where no process holds it; once no change of the store is running, "
     "$remove",
     "which this account may not open, so it cannot tell whether a process holds it: root's next change removes "
     "it where no process holds it; once no change of the store is running, $remove"},
    {platform::LockSight::keptByAnother,
     "in a folder with the sticky bit, where $owner may remove it at any moment, so no change replaces or removes "
     "it: $remove",
     "in a folder with the sticky bit, where $owner may remove it at any moment, so no change removes it: $remove"},
    {platform::LockSight::unremovable,
     "in a folder with the sticky bit, which keeps this account from replacing it: root's next change replaces it "
     "where no process holds it; $remove",
     "in a folder with the sticky bit, which keeps this account from removing it: root's next change removes it "
     "where no process holds it; once no change of the store is running, $remove"},
    {platform::LockSight::unreplaced,
     "which this account cannot replace in one step (the file system cannot exchange names, or the folder keeps "
     "this account from replacing it): $remove",
     nullptr},
    {platform::LockSight::neverTouched, "which no change removes or replaces: if it is no lock, move it elsewhere",
     "which no change removes: move it elsewhere"},
    {platform::LockSight::leftOver, nullptr,
     "which only a change that holds the lock removes, and none can take it while the lock's name holds what "
     "needs replacing: once no change of the store is running, $remove"},
};

// `text` with each "$name" of `names` put in.
std::string filledIn(std::string text, const std::vector<std::pair<std::string, std::string>>& names) {
    // Names are filled in the order given. Each search resumes after the inserted value, so a
    // value containing its own name is not expanded again, but names later in the list are still
    // filled inside earlier values.
    for (const auto& [name, value] : names)
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    return text;
}

// Truncates toward zero: 1500 ms prints as "1 s".
std::string seconds(std::chrono::milliseconds wait) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait).count()) + " s";
}

// Why a change waited in vain, by what keeps a change out now, and what
// clears it.
std::string lockText() {
    // Looks at the lock's name as it is now, not as it was when the change failed. For example,
    // with a wait of 10 s and three waits in all, bound reads "10 s" and all reads "30 s".
    const platform::LockSighting seen = platform::registryLockSight(platform::registryFilePath());
    const std::string bound = seconds(platform::registryLockWait);
    const std::string all = seconds(platform::registryLockWait * platform::kLockWaitsInAll);
    const std::string owner = accountName(seen.owner);
    // A folder, or a file that holds data, is moved rather than removed.
    const bool kept = seen.holds == platform::StoreNameHolds::folder || seen.holds == platform::StoreNameHolds::data;
    // Folders and data files are to be moved, not removed, so the rm command is offered only for
    // the other kinds. An owner other than root (uid 0) is named as a second remover.
    std::string remove = kept ? "root may move it elsewhere" : "root may remove it (rm " + shellQuoted(seen.path) + ")";
    if (seen.owner != 0) remove += ", and so may " + owner + " where the folder lets it";
    // Chooses between the atLock and atReserved texts, and between the two ways of naming the
    // path.
    const bool atLock = seen.path == seen.lock;
    const char* what = nullptr;
    // A holds value with no row here leaves `what` null, which forces the general message below.
    for (const auto& [holds, words] : kHoldsWords)
        if (holds == seen.holds) what = words;
    // At a reserved name, an empty file is no lock, whatever it looks like.
    if (!atLock && platform::holdsAnEmptyFile(seen.holds))
        what = "an empty file of $owner's";
    // Returns the first row that matches and has texts for both what stands there and why. For
    // example, unreplaced at a reserved name has no text and falls through.
    for (const LockWords& words : kLockWords) {
        const char* why = atLock ? words.atLock : words.atReserved;
        if (words.sight == seen.sight && what != nullptr && why != nullptr)
            return filledIn(std::string("the change was not made: ") + seen.path + ", " +
                                (atLock ? "the registry store's lock" : "a name the registry store reserves beside it") +
                                ", is " + what + ", " + why,
                            {{"$owner", owner}, {"$remove", remove}, {"$bound", bound}, {"$all", all}});
    }
    // The general message, used when no row applies, as when what stands at the name has no words.
    return "the change was not made: processes held the registry store's lock " + seen.lock + " for longer than " +
           bound + " each, or " + all + " in all; nothing keeps changes out now";
}

// Why a change was refused with access denied, or a read, in words: where
// the store's owner or group refuses this account's changes, that alone.
std::string accessDeniedText(RegistryUse use) {
    // A refused read gets a fixed text; the store's ownership is consulted only for changes.
    if (use == RegistryUse::read)
        return "access denied (this account may not read the store, by its mode or ACL, or search a folder of its "
               "path, or a link to the store that another account put in a shared folder)";
    // An owner refusal takes precedence over a group refusal; any other case gets the general list
    // of causes.
    const platform::StoreOwnership ownership = platform::registryOwnership(platform::registryFilePath());
    if (ownership.refusal == platform::ChangeRefusal::notOwner)
        return "access denied: the store is " + accountName(ownership.owner) + "'s; only the store's owner, uid " +
               std::to_string(ownership.owner) + ", or root may change it";
    if (ownership.refusal == platform::ChangeRefusal::foreignGroup)
        return "access denied: the store's group, " + groupName(ownership.group) +
               ", is not one of this account's, and a store this account writes could not keep it: root may change "
               "the store, or its owner as a member of that group";
    return "access denied (this account may not write the store, by its mode or ACL, or its folder, a read-only "
           "file system, a link to the store that another account put in a shared folder, or a key that still has "
           "subkeys)";
}
#endif

// A failure result of DllRegisterServer or DllUnregisterServer in words.
std::string failureText(std::int32_t result) {
    // Reads the result as an HRESULT. For example, -2147024894 is 0x80070002: its top half matches
    // 0x80070000, so it prints "0x80070002 (system error 2: " followed by systemErrorText(2) and
    // ")".
    auto code = static_cast<std::uint32_t>(result);
    char hex[16];
    // "0x", eight digits and the terminator need 11 bytes, well within 16.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
    std::string meaning;
    if ((code & 0xFFFF0000u) == 0x80070000u)
        meaning = "system error " + std::to_string(code & 0xFFFFu) + ": " + systemErrorText(code & 0xFFFFu);
    else if (code == 0x8000FFFFu)
        meaning = "an unexpected failure";
    else if (code == 0x80004005u)
        meaning = "an unspecified failure";
    else
        meaning = "a failure the host does not know";
    return std::string(hex) + " (" + meaning + ")";
}

// Calls the export without arguments. A failure goes to standard error (on Linux with the store's
// path), yet its result is still printed, followed by the device key.
int runServerCall(const LoadedModule& module, const char* command, const char* name) {
    JsonLines output;
    auto call = module.entry<DllRegisterServerFn>(name);
    std::int32_t result = call();
#ifdef _WIN32
    if (result != 0) std::fprintf(stderr, "ddhost %s: %s failed: %s\n", command, name, failureText(result).c_str());
#else
    if (result != 0)
        std::fprintf(stderr, "ddhost %s: %s failed: %s; the registry store: %s\n", command, name,
                     failureText(result).c_str(), platform::registryFilePath().c_str());
#endif
    // The result line is printed whether the call succeeded or failed.
    output.line(answer(name, result));
    // The device type name as the module reports it, so that the key shown is
    // the one the module wrote.
    std::unique_ptr<ModuleInformationInterface> info(module.entry<GetInformationFn>("GetInformation")());
    // The device type name the module gives is freed by `taken`, and the information object by its
    // unique_ptr.
    Json key = deviceKey(taken(info->getDeviceTypeName()));
    // A device key that cannot be read only warns, using the wording for a read; its line with the
    // "error" number is still printed and the exit code is unchanged.
    if (key.contains("error"))
        std::fprintf(stderr, "ddhost %s: the device key cannot be read: system error %ld: %s\n", command,
                     key["error"].get<long>(),
                     systemErrorText(key["error"].get<std::uint32_t>(), RegistryUse::read).c_str());
    output.line(key);
    int written = output.finish();
    // finish runs first, so an output failure throws even when the call failed; otherwise a failed
    // call gives exit code 1.
    return result == 0 ? written : 1;
}

// Calls each identity operation once, in a fixed order, one line each, and ends with the
// data-category table.
int info(const LoadedModule& module) {
    JsonLines output;
    std::unique_ptr<ModuleInformationInterface> info(module.entry<GetInformationFn>("GetInformation")());
    ModuleInformationInterface& m = *info;
    // number and textAnswer print each answer as it is. named prints only the non-empty ones but
    // still takes ownership of every answer, so none is leaked.
    auto number = [&](const char* operation, int result) { output.line(answer(operation, result)); };
    auto textAnswer = [&](const char* operation, CStrPP* result) { output.line(answer(operation, text(taken(result)))); };
    // Only the numbers that have a name print.
    auto named = [&](const char* operation, int argument, CStrPP* result) {
        std::string name = taken(result);
        if (!name.empty()) output.line(answer(operation, argument, text(name)));
    };

    number("getInfoNumber1", m.getInfoNumber1());
    number("getInfoNumber2", m.getInfoNumber2());
    number("getInfoNumber3", m.getInfoNumber3());
    number("getInfoNumber4", m.getInfoNumber4());
    textAnswer("getManufacturerName", m.getManufacturerName());
    number("getInfoNumber6", m.getInfoNumber6());
    number("getInfoNumber7", m.getInfoNumber7());
    number("getInfoNumber8", m.getInfoNumber8());
    textAnswer("getDeviceTypeName", m.getDeviceTypeName());
    textAnswer("getDeviceDescription", m.getDeviceDescription());
    number("getInfoNumber11", m.getInfoNumber11());
    textAnswer("getHelpFileName", m.getHelpFileName());
    // Probes two ranges, -1 to 100 and 10000 to 10100. Numbers outside them are never asked.
    for (int function = -1; function <= 100; ++function)
        named("getStandardMenuName", function, m.getStandardMenuName(function));
    for (int function = 10000; function <= 10100; ++function)
        named("getStandardMenuName", function, m.getStandardMenuName(function));
    std::string names = taken(m.getPropertyNames());
    output.line(answer("getPropertyNames", text(names)));
    // Splits on commas and keeps empty fields: "a,,b" asks for "a", "" and "b", and "a," asks for
    // "a" and "". An empty list asks for nothing.
    for (std::size_t start = 0; !names.empty() && start <= names.size();) {
        std::size_t end = names.find(',', start);
        if (end == std::string::npos) end = names.size();
        std::string name = names.substr(start, end - start);
        // Each property name is passed to the module as a temporary CStrPP.
        output.line(answer("getPropertyValue", text(name), text(taken(m.getPropertyValue(CStrPP(name))))));
        start = end + 1;
    }
    // Special items are probed only from -1 to 100.
    for (int number = -1; number <= 100; ++number)
        named("getSpecialItemName", number, m.getSpecialItemName(number));
    textAnswer("getModuleBasePath", m.getModuleBasePath());
    textAnswer("getModulePath", m.getModulePath());
    textAnswer("getVersionLabel", m.getVersionLabel());
    textAnswer("getFileVersion", m.getFileVersion());
    textAnswer("getSecondVersion", m.getSecondVersion());
    textAnswer("getTechnicalDescription", m.getTechnicalDescription());
    textAnswer("getBuildDate", m.getBuildDate());

    // The export fills in both the pointer and the count. A null table prints an empty array but
    // still shows the count the export reported.
    unsigned short* table = nullptr;
    int count = 0;
    module.entry<GetAttributeCalcDataCategoryFn>("GetAttributeCalcDataCategory")(&table, &count);
    Json categories = Json::array();
    for (int i = 0; table != nullptr && i < count; ++i) categories.push_back(table[i]);
    output.line({{"operation", "GetAttributeCalcDataCategory"}, {"count", count}, {"table", std::move(categories)}});
    return output.finish();
}

}  // namespace

// On Windows `use` is ignored. On Linux, access denied and a lock violation inspect the store at
// the time of the call, so the text describes the present state.
std::string systemErrorText(std::uint32_t code, [[maybe_unused]] RegistryUse use) {
    switch (code) {
        case platform::kErrorFileNotFound: return "a key or file was not found";
        case platform::kErrorPathNotFound: return "a folder of the path was not found or is no folder";
        case platform::kErrorInvalidHandle: return "an invalid key handle";
        case 8:
        case 14: return "not enough memory";
        case platform::kErrorInvalidParameter: return "an invalid parameter";
        case platform::kErrorDiskFull: return "the disk is full";
#ifdef _WIN32
        case platform::kErrorAccessDenied: return "access denied (no permission, a read-only file system, or a key that still has subkeys)";
        case platform::kErrorRegistryQuotaLimit: return "the registry has reached its size limit";
        case platform::kErrorBadDatabase: return "the registry is damaged";
        case platform::kErrorRegistryIoFailed: return "reading or writing the registry failed";
#else
        // What the store file's layer answers these for.
        case platform::kErrorAccessDenied: return accessDeniedText(use);
        case platform::kErrorRegistryQuotaLimit:
            // The byte limit is shifted right by 20 to give MiB, truncating: a limit of 16 777 216
            // bytes prints as 16.
            return "the change was not made: the registry store would grow larger than any store (" +
                   std::to_string(platform::kMaxRegistryFileSize >> 20) + " MiB)";
        case platform::kErrorBadDatabase:
            return "the registry store is damaged: a line could not be read, or the file is larger than any store (" +
                   std::to_string(platform::kMaxRegistryFileSize >> 20) + " MiB)";
        case platform::kErrorRegistryIoFailed:
            return "reading or writing the registry store failed, or the store is no plain file (a folder, a pipe or "
                   "a device)";
        // The lock's name is examined when the message is written, so the text names what keeps
        // changes out at that moment.
        case platform::kErrorLockViolation: return lockText();
#endif
        case platform::kErrorKeyDeleted: return "the key was deleted meanwhile";
        // Any other code is given back as its number.
        default: return "system error " + std::to_string(code);
    }
}

namespace {

// `command` with the registry's place at the foot of its help.
CLI::App* store(CLI::App* command) {
#ifdef _WIN32
    // The Windows footer only names the registry hive, since there is no store file.
    command->footer("The device key is in the system registry, below HKEY_LOCAL_MACHINE.");
#else
    // The path is resolved when the subcommands are added, so the help shows the store in force
    // for this run.
    command->footer("The registry store is " + storeRule() + " (here: " + platform::registryFilePath() + ").");
#endif
    return command;
}

}  // namespace

// Three subcommands: info, register and unregister. Only register and unregister get the store
// footer; the lambdas capture nothing and run the chosen operation on the loaded module.
std::vector<Subcommand> addInfoCommands(CLI::App& ddhost) {
    return {
        {ddhost.add_subcommand("info", "print the module's identity and its data-category table"),
         [](const LoadedModule& module) { return info(module); }},
        {store(ddhost.add_subcommand("register",
                                     "call DllRegisterServer, then print the device key as the registry holds it")),
         [](const LoadedModule& module) { return runServerCall(module, "register", "DllRegisterServer"); }},
        {store(ddhost.add_subcommand("unregister",
                                     "call DllUnregisterServer, then print the device key as the registry holds it")),
         [](const LoadedModule& module) { return runServerCall(module, "unregister", "DllUnregisterServer"); }},
    };
}
