// The module's identity texts and its own path.
//
// The texts are constant data (Latin-1 bytes), so loading the module makes
// nothing for them: each operation that hands one out makes its string then.
// The path is worked out at its first use (module_identity.cpp).
#pragma once

#include "items/kit/latin1.h"
#include "support/strpp.h"

namespace identity {

inline constexpr const char* makerName = u8"Tolvane"_l1;
inline constexpr const char* deviceTypeName = u8"Marvol M / KRM 2x3 ind / DP / V2.30...V2.31"_l1;
inline constexpr const char* deviceDescription = u8"Electrochemical Analyser  (Conductivity Analysis)"_l1;
inline constexpr const char* helpFileName = u8"VEKQZPB15210101.html"_l1;
inline constexpr const char* versionLabel = u8"Version:"_l1;
inline constexpr const char* fileVersion = u8"1.5.153.348"_l1;
inline constexpr const char* secondVersion = u8"1.0.2"_l1;
inline constexpr const char* technicalDescription = u8"1:17;5409,1,2"_l1;
inline constexpr const char* buildDate = u8"Tue Oct 20 23:18:03 2015"_l1;

// The module's file with the long name of every component, and the same
// without its extension. Worked out by the first call of either, which
// throws std::bad_alloc when it cannot be (the next call tries again).
const CStrPP& modulePath();
const CStrPP& moduleBasePath();

}  // namespace identity
