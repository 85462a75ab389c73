// The data the library makes when it loads, kept in this one file so that
// its order is defined: the nine identity texts, then the two path strings,
// then the application object, whose construction works out the module's
// own path (the module's start-up). Unloading destroys them in the reverse
// order. Nothing writes any of them afterwards.
#include "frame/module_identity.h"

#include "platform/module_path.h"

namespace identity {

const CStrPP makerName("Tolvane");
const CStrPP deviceTypeName("Marvol M / KRM 2x3 ind / DP / V2.30...V2.31");
const CStrPP deviceDescription("Electrochemical Analyser  (Conductivity Analysis)");
const CStrPP helpFileName("VEKQZPB15210101.html");
const CStrPP versionLabel("Version:");
const CStrPP fileVersion("1.5.153.348");
const CStrPP secondVersion("1.0.2");
const CStrPP technicalDescription("1:17;5409,1,2");
const CStrPP buildDate("Tue Oct 20 23:18:03 2015");

namespace {

CStrPP basePath;
CStrPP fullPath;

class ModuleApp {
public:
    ModuleApp() {
        std::string name = platform::moduleFileName(&fullPath);
        std::string longName = platform::expandLongNames(name, platform::kPathSeparator, platform::lookUpLongName);
        fullPath = CStrPP(longName);
        basePath = CStrPP(platform::basePathOf(longName, platform::kPathSeparator));
    }
};

const ModuleApp application;

}  // namespace

const CStrPP& modulePath() { return fullPath; }
const CStrPP& moduleBasePath() { return basePath; }

}  // namespace identity
