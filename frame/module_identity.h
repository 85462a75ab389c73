// The module's identity texts and its own path, made when the library loads
// (module_identity.cpp) and only read afterwards.
#pragma once

#include "support/strpp.h"

namespace identity {

extern const CStrPP makerName;
extern const CStrPP deviceTypeName;
extern const CStrPP deviceDescription;
extern const CStrPP helpFileName;
extern const CStrPP versionLabel;
extern const CStrPP fileVersion;
extern const CStrPP secondVersion;
extern const CStrPP technicalDescription;
extern const CStrPP buildDate;

// The module's file with the long name of every component, and the same
// without its extension.
const CStrPP& modulePath();
const CStrPP& moduleBasePath();

}  // namespace identity
