// The identity object's answers: fixed texts and numbers, the host's
// standard menus and special items by number, the (empty) property table,
// and the constant data category of every item (3 for the GSD-derived
// variables, 0 for all others).
#include "frame/module_identity_object.h"

#include <array>

#include "items/kit/catalogue.h"
#include "frame/module_identity.h"

namespace {

struct NumberedName {
    int number;
    const char* name;
};

constexpr NumberedName standardMenus[] = {
    {0, "download_variables"},
    {1, "upload_variables"},
    {2, "DTM_online_root_menu"},
    {4, "DTM_offline_root_menu"},
    {6, "DTM_observe_menu"},
    {9, "DTM_diagnosis_menu"},
    {14, "DTM_trend_menu"},
    {15, "__VEK__CommunicationMenu"},
    {10003, "DTM_Reset_menu"},
    {10004, "DTM_lock_unlock_menu"},
    {10007, "DTM_trend_menu"},
};

constexpr NumberedName specialItems[] = {
    {0, "__VEK__CommunicationMenu"},
    {1, "__VEK__BusAddress"},
    {2, "phys_tag_desc"},
};

// Property names and values, ended by an empty name. This device has none.
constexpr const char* propertyNames[] = {""};
constexpr const char* propertyValues[] = {""};

template <std::size_t N>
CStrPP* nameOf(const NumberedName (&table)[N], int number) {
    for (const auto& entry : table)
        if (entry.number == number) return new CStrPP(entry.name);
    return new CStrPP("");
}

constexpr std::array<unsigned short, itemTableSize> makeDataCategories() {
    std::array<unsigned short, itemTableSize> table{};
    for (int id = 647; id <= 663; ++id) table[id] = dataCategoryGsd;
    return table;
}

// The entry point hands the host a writable pointer to this table, so it is
// writable storage. The module never reads it back: what a host writes there
// changes nothing the module answers.
constinit std::array<unsigned short, itemTableSize> dataCategoryTable = makeDataCategories();

}  // namespace

CStrPP* ModuleInformation::getManufacturerName() { return new CStrPP(identity::makerName); }
CStrPP* ModuleInformation::getDeviceTypeName() { return new CStrPP(identity::deviceTypeName); }
CStrPP* ModuleInformation::getDeviceDescription() { return new CStrPP(identity::deviceDescription); }
CStrPP* ModuleInformation::getHelpFileName() { return new CStrPP(identity::helpFileName); }
CStrPP* ModuleInformation::getStandardMenuName(int function) { return nameOf(standardMenus, function); }
CStrPP* ModuleInformation::getSpecialItemName(int number) { return nameOf(specialItems, number); }

CStrPP* ModuleInformation::getPropertyNames() {
    auto* names = new CStrPP("");
    for (int i = 0; propertyNames[i][0] != '\0'; ++i) {
        if (propertyValues[i][0] == '\0') continue;
        if (names->Length() != 0) names->AddStr(",");
        names->AddStr(propertyNames[i]);
    }
    return names;
}

CStrPP* ModuleInformation::getPropertyValue(const CStrPP& name) {
    for (int i = 0; propertyNames[i][0] != '\0'; ++i)
        if (name == propertyNames[i]) return new CStrPP(propertyValues[i]);
    return new CStrPP("");
}

CStrPP* ModuleInformation::getModuleBasePath() { return new CStrPP(identity::moduleBasePath()); }
CStrPP* ModuleInformation::getModulePath() { return new CStrPP(identity::modulePath()); }
CStrPP* ModuleInformation::getVersionLabel() { return new CStrPP(identity::versionLabel); }
CStrPP* ModuleInformation::getFileVersion() { return new CStrPP(identity::fileVersion); }
CStrPP* ModuleInformation::getSecondVersion() { return new CStrPP(identity::secondVersion); }
CStrPP* ModuleInformation::getTechnicalDescription() { return new CStrPP(identity::technicalDescription); }
CStrPP* ModuleInformation::getBuildDate() { return new CStrPP(identity::buildDate); }

void getAttributeCalcDataCategory(unsigned short** table, int* count) {
    if (table == nullptr || count == nullptr) return;
    *table = dataCategoryTable.data();
    *count = itemTableSize;
}
