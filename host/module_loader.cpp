// LoadedModule (module_loader.h) on dlopen and dlsym.
#include "host/module_loader.h"

#include <dlfcn.h>

LoadedModule::LoadedModule(const std::string& path) : path_(path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) throw std::runtime_error(std::string("cannot load module: ") + dlerror());
}

LoadedModule::~LoadedModule() {
    if (handle_ != nullptr) dlclose(handle_);
}

void* LoadedModule::symbol(const char* name) const {
    void* address = dlsym(handle_, name);
    if (address == nullptr) throw std::runtime_error(std::string("module does not export ") + name);
    return address;
}
