// ddhost info, register and unregister: the module's identity and data
// categories, and its self-registration, as JSON Lines.
//
// info asks every operation of the identity object once (the standard menus
// and special items by probing their number ranges, printing those that have
// a name), then prints the data-category table. register and unregister call
// the export, print its result and then the device key as the registry holds
// it afterwards. Texts are converted from ISO 8859-1 to UTF-8.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "abi/entry_points.h"
#include "host/ddhost_commands.h"
#include "host/ddhost_output.h"
#include "platform/registry.h"

namespace {

std::string taken(CStrPP* text) {
    std::unique_ptr<CStrPP> owned(text);
    return owned ? owned->bytes() : std::string();
}

JsonLines output;

void printLine(const JsonWriter& json) { output.line(json); }

// Exit code 2 for an argument these commands do not take.
bool takesNoArguments(const char* command, const Arguments& args) {
    if (args.empty()) return true;
    std::fprintf(stderr, "ddhost %s: takes no arguments, got '%s'\n", command, args[0].c_str());
    return false;
}

void printText(const char* operation, CStrPP* text) {
    printLine(JsonWriter().beginObject().member("operation", operation).member("result", taken(text)).endObject());
}

void printNumber(const char* operation, int number) {
    printLine(JsonWriter().beginObject().member("operation", operation).member("result", number).endObject());
}

void printNamed(const char* operation, int argument, CStrPP* text) {
    std::string name = taken(text);
    if (!name.empty())
        printLine(JsonWriter()
                      .beginObject()
                      .member("operation", operation)
                      .member("argument", argument)
                      .member("result", name)
                      .endObject());
}

// The device key's values as the registry holds them now.
void printDeviceKey(const std::string& deviceName) {
    platform::RegistryApi& registry = platform::systemRegistry();
    std::string path = std::string(deviceFamilyKey) + "\\" + deviceName;
    JsonWriter json;
    json.beginObject().member("key", "HKEY_LOCAL_MACHINE\\" + path);
    platform::RegKey root = nullptr, key = nullptr;
    long error = registry.connectLocalMachine(&root);
    std::vector<platform::RegistryValue> values;
    if (!error) {
        error = registry.openKey(root, path, platform::kKeyRead, &key);
        if (!error) {
            error = registry.readValues(key, &values);
            registry.closeKey(key);
        }
        registry.closeKey(root);
    }
    if (!error) {
        json.member("exists", true).key("values").beginArray();
        for (const auto& value : values) {
            json.beginObject().member("name", value.name);
            if (value.type == platform::RegistryValueType::number)
                json.member("type", "REG_DWORD").member("data", static_cast<std::int64_t>(value.number));
            else
                json.member("type", value.type == platform::RegistryValueType::text ? "REG_SZ" : "other")
                    .member("data", value.text);
            json.endObject();
        }
        json.endArray();
    } else if (error == platform::kErrorFileNotFound) {
        json.member("exists", false);
    } else {
        json.member("error", static_cast<std::int64_t>(error));
    }
    printLine(json.endObject());
}

int runServerCall(const LoadedModule& module, const char* name) {
    auto call = module.entry<DllRegisterServerFn>(name);
    std::int32_t result = call();
    printNumber(name, result);
    // The device type name as the module reports it, so that the key shown is
    // the one the module wrote.
    std::unique_ptr<ModuleInformationInterface> info(module.entry<GetInformationFn>("GetInformation")());
    printDeviceKey(taken(info->getDeviceTypeName()));
    int written = output.finish();
    return result == 0 ? written : 1;
}

}  // namespace

int runInfo(const LoadedModule& module, const Arguments& args) {
    if (!takesNoArguments("info", args)) return 2;
    std::unique_ptr<ModuleInformationInterface> info(module.entry<GetInformationFn>("GetInformation")());
    ModuleInformationInterface& m = *info;
    printNumber("getInfoNumber1", m.getInfoNumber1());
    printNumber("getInfoNumber2", m.getInfoNumber2());
    printNumber("getInfoNumber3", m.getInfoNumber3());
    printNumber("getInfoNumber4", m.getInfoNumber4());
    printText("getManufacturerName", m.getManufacturerName());
    printNumber("getInfoNumber6", m.getInfoNumber6());
    printNumber("getInfoNumber7", m.getInfoNumber7());
    printNumber("getInfoNumber8", m.getInfoNumber8());
    printText("getDeviceTypeName", m.getDeviceTypeName());
    printText("getDeviceDescription", m.getDeviceDescription());
    printNumber("getInfoNumber11", m.getInfoNumber11());
    printText("getHelpFileName", m.getHelpFileName());
    for (int function = -1; function <= 100; ++function)
        printNamed("getStandardMenuName", function, m.getStandardMenuName(function));
    for (int function = 10000; function <= 10100; ++function)
        printNamed("getStandardMenuName", function, m.getStandardMenuName(function));
    std::string names = taken(m.getPropertyNames());
    printLine(JsonWriter().beginObject().member("operation", "getPropertyNames").member("result", names).endObject());
    for (std::size_t start = 0; !names.empty() && start <= names.size();) {
        std::size_t end = names.find(',', start);
        if (end == std::string::npos) end = names.size();
        std::string name = names.substr(start, end - start);
        printLine(JsonWriter()
                      .beginObject()
                      .member("operation", "getPropertyValue")
                      .member("argument", name)
                      .member("result", taken(m.getPropertyValue(CStrPP(name))))
                      .endObject());
        start = end + 1;
    }
    for (int number = -1; number <= 100; ++number)
        printNamed("getSpecialItemName", number, m.getSpecialItemName(number));
    printText("getModuleBasePath", m.getModuleBasePath());
    printText("getModulePath", m.getModulePath());
    printText("getVersionLabel", m.getVersionLabel());
    printText("getFileVersion", m.getFileVersion());
    printText("getSecondVersion", m.getSecondVersion());
    printText("getTechnicalDescription", m.getTechnicalDescription());
    printText("getBuildDate", m.getBuildDate());

    unsigned short* table = nullptr;
    int count = 0;
    module.entry<GetAttributeCalcDataCategoryFn>("GetAttributeCalcDataCategory")(&table, &count);
    JsonWriter json;
    json.beginObject().member("operation", "GetAttributeCalcDataCategory").member("count", count);
    json.key("table").beginArray();
    for (int i = 0; table != nullptr && i < count; ++i) json.integer(table[i]);
    printLine(json.endArray().endObject());
    return output.finish();
}

int runRegister(const LoadedModule& module, const Arguments& args) {
    if (!takesNoArguments("register", args)) return 2;
    return runServerCall(module, "DllRegisterServer");
}

int runUnregister(const LoadedModule& module, const Arguments& args) {
    if (!takesNoArguments("unregister", args)) return 2;
    return runServerCall(module, "DllUnregisterServer");
}
