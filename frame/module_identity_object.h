// ModuleInformation: the module's identity object, and the data-category
// table the host reads through GetAttributeCalcDataCategory.
#pragma once

#include "abi/module_information.h"

class ModuleInformation final : public ModuleInformationInterface {
public:
    int getInfoNumber1() override { return 1; }
    int getInfoNumber2() override { return 17; }
    int getInfoNumber3() override { return 101; }
    int getInfoNumber4() override { return 103; }
    CStrPP* getManufacturerName() override;
    int getInfoNumber6() override { return 5409; }
    int getInfoNumber7() override { return 102; }
    int getInfoNumber8() override { return 104; }
    CStrPP* getDeviceTypeName() override;
    CStrPP* getDeviceDescription() override;
    int getInfoNumber11() override { return 12; }
    CStrPP* getHelpFileName() override;
    CStrPP* getStandardMenuName(int function) override;
    CStrPP* getPropertyNames() override;
    CStrPP* getPropertyValue(const CStrPP& name) override;
    CStrPP* getSpecialItemName(int number) override;
    CStrPP* getModuleBasePath() override;
    CStrPP* getModulePath() override;
    CStrPP* getVersionLabel() override;
    CStrPP* getFileVersion() override;
    CStrPP* getSecondVersion() override;
    CStrPP* getTechnicalDescription() override;
    CStrPP* getBuildDate() override;
};

inline constexpr unsigned short dataCategoryGsd = 3;

// What GetAttributeCalcDataCategory answers: the table's address and its
// 665 entries; a null argument leaves both untouched.
void getAttributeCalcDataCategory(unsigned short** table, int* count);
