// The module's own path, worked out at its first use.
//
// The loader is asked which file holds the module, and every component of
// that name is replaced by its long name. This is not done while the module
// loads: an allocation failing then has no caller to answer and would end
// the host. The first call works the path out under a Once (a second
// caller waits); if it fails, nothing is kept and the next call tries
// again. The path is kept until the module unloads.
#include "frame/module_identity.h"

#include <memory>
#include <string>

#include "items/kit/once.h"
#include "platform/module_path.h"

namespace identity {

namespace {

struct ModulePaths {
    CStrPP full;  // with its extension
    CStrPP base;  // without it
};

constinit Once pathsWorkedOut;
constinit std::unique_ptr<const ModulePaths> paths;

const ModulePaths& modulePaths() {
    pathsWorkedOut.run([] {
        std::string name = platform::moduleFileName(&paths);
        std::string longName = platform::expandLongNames(name, platform::kPathSeparator, platform::lookUpLongName);
        paths = std::make_unique<const ModulePaths>(
            ModulePaths{CStrPP(longName), CStrPP(platform::basePathOf(longName, platform::kPathSeparator))});
    });
    return *paths;
}

}  // namespace

const CStrPP& modulePath() { return modulePaths().full; }
const CStrPP& moduleBasePath() { return modulePaths().base; }

}  // namespace identity
