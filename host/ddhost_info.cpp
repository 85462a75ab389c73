// ddhost info, register and unregister: the module's identity and data
// categories, and its self-registration, as JSON Lines.
//
// info asks every operation of the identity object once (the standard menus
// and special items by probing their number ranges, printing those that have
// a name), then prints the data-category table. register and unregister call
// the export, print its result and then the device key as the registry holds
// it afterwards. Texts are converted from ISO 8859-1 to UTF-8.
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frame/module_information_interface.h"
#include "frame/self_registration.h"
#include "host/ddhost_commands.h"
#include "platform/registry.h"

namespace {

std::string jsonText(const std::string& latin1) {
    std::string out = "\"";
    for (unsigned char c : latin1) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out + "\"";
}

std::string taken(CStrPP* text) {
    std::unique_ptr<CStrPP> owned(text);
    return owned ? owned->bytes() : std::string();
}

void printText(const char* operation, CStrPP* text) {
    std::printf("{\"operation\":\"%s\",\"result\":%s}\n", operation, jsonText(taken(text)).c_str());
}

void printNumber(const char* operation, int number) {
    std::printf("{\"operation\":\"%s\",\"result\":%d}\n", operation, number);
}

void printNamed(const char* operation, int argument, CStrPP* text) {
    std::string name = taken(text);
    if (!name.empty())
        std::printf("{\"operation\":\"%s\",\"argument\":%d,\"result\":%s}\n", operation, argument,
                    jsonText(name).c_str());
}

// The device key's values as the registry holds them now.
void printDeviceKey(const std::string& deviceName) {
    platform::RegistryApi& registry = platform::systemRegistry();
    std::string path = std::string(deviceFamilyKey) + "\\" + deviceName;
    std::string line = "{\"key\":" + jsonText("HKEY_LOCAL_MACHINE\\" + path);
    platform::RegKey root = nullptr, key = nullptr;
    long error = registry.connectLocalMachine(&root);
    if (!error) {
        error = registry.openKey(root, path, platform::kKeyRead, &key);
        std::vector<platform::RegistryValue> values;
        if (!error) {
            error = registry.readValues(key, &values);
            registry.closeKey(key);
        }
        registry.closeKey(root);
        if (!error) {
            line += ",\"exists\":true,\"values\":[";
            for (std::size_t i = 0; i < values.size(); ++i) {
                const auto& value = values[i];
                line += i ? ",{" : "{";
                line += "\"name\":" + jsonText(value.name) + ",\"type\":";
                if (value.type == platform::RegistryValueType::number)
                    line += "\"REG_DWORD\",\"data\":" + std::to_string(value.number);
                else if (value.type == platform::RegistryValueType::text)
                    line += "\"REG_SZ\",\"data\":" + jsonText(value.text);
                else
                    line += "\"other\",\"data\":" + jsonText(value.text);
                line += "}";
            }
            std::printf("%s]}\n", line.c_str());
            return;
        }
    }
    if (error == platform::kErrorFileNotFound)
        std::printf("%s,\"exists\":false}\n", line.c_str());
    else
        std::printf("%s,\"error\":%ld}\n", line.c_str(), error);
}

int runServerCall(const LoadedModule& module, const char* name) {
    auto call = module.entry<DllRegisterServerFn>(name);
    std::int32_t result = call();
    std::printf("{\"operation\":\"%s\",\"result\":%" PRId32 "}\n", name, result);
    // The device type name as the module reports it, so that the key shown is
    // the one the module wrote.
    std::unique_ptr<ModuleInformationInterface> info(module.entry<GetInformationFn>("GetInformation")());
    printDeviceKey(taken(info->getDeviceTypeName()));
    return result == 0 ? 0 : 1;
}

}  // namespace

int runInfo(const LoadedModule& module, const Arguments&) {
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
    std::printf("{\"operation\":\"getPropertyNames\",\"result\":%s}\n", jsonText(names).c_str());
    for (std::size_t start = 0; !names.empty() && start <= names.size();) {
        std::size_t end = names.find(',', start);
        if (end == std::string::npos) end = names.size();
        std::string name = names.substr(start, end - start);
        std::printf("{\"operation\":\"getPropertyValue\",\"argument\":%s,\"result\":%s}\n", jsonText(name).c_str(),
                    jsonText(taken(m.getPropertyValue(CStrPP(name)))).c_str());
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
    std::string line = "{\"operation\":\"GetAttributeCalcDataCategory\",\"count\":" + std::to_string(count) +
                       ",\"table\":[";
    for (int i = 0; table != nullptr && i < count; ++i) line += (i ? "," : "") + std::to_string(table[i]);
    std::printf("%s]}\n", line.c_str());
    return 0;
}

int runRegister(const LoadedModule& module, const Arguments&) { return runServerCall(module, "DllRegisterServer"); }

int runUnregister(const LoadedModule& module, const Arguments&) {
    return runServerCall(module, "DllUnregisterServer");
}
