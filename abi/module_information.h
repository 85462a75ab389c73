// The module's identity object as the host sees it.
//
// GetInformation returns a new object, owned by the host and destroyed
// through the virtual destructor. Every text comes back as a new CStrPP, a
// copy the caller owns and deletes; texts are ISO 8859-1 bytes. The slot
// order is part of the interface.
//
// Threads: every operation runs on the caller's thread, calls nothing of the
// host and never re-enters the module; it only reads constant data and the
// module's path, which the first call that needs it works out under a lock,
// so any number of threads may use identity objects at once.
#pragma once

#include <cstdint>

#include "support/strpp.h"

class ModuleInformationInterface {
public:
    virtual ~ModuleInformationInterface() = default;

    virtual int getInfoNumber1() = 0;
    virtual int getInfoNumber2() = 0;  // the maker's manufacturer identification
    virtual int getInfoNumber3() = 0;
    virtual int getInfoNumber4() = 0;  // the logo bitmap's resource identifier
    virtual CStrPP* getManufacturerName() = 0;
    virtual int getInfoNumber6() = 0;  // the device's ident number
    virtual int getInfoNumber7() = 0;  // the icon group's resource identifier
    virtual int getInfoNumber8() = 0;  // the device picture's resource identifier
    virtual CStrPP* getDeviceTypeName() = 0;
    virtual CStrPP* getDeviceDescription() = 0;
    virtual int getInfoNumber11() = 0;
    virtual CStrPP* getHelpFileName() = 0;
    // The item name of the host's standard menu `function`, or "".
    virtual CStrPP* getStandardMenuName(int function) = 0;
    // The names of the properties that have a value, joined with ",".
    virtual CStrPP* getPropertyNames() = 0;
    virtual CStrPP* getPropertyValue(const CStrPP& name) = 0;
    virtual CStrPP* getSpecialItemName(int number) = 0;
    virtual CStrPP* getModuleBasePath() = 0;
    virtual CStrPP* getModulePath() = 0;
    virtual CStrPP* getVersionLabel() = 0;
    virtual CStrPP* getFileVersion() = 0;
    virtual CStrPP* getSecondVersion() = 0;
    virtual CStrPP* getTechnicalDescription() = 0;
    virtual CStrPP* getBuildDate() = 0;
};
