// Loads the module the way a host does: by file name, resolving its exported
// entry points by name. The reference host and the tests that go through the
// module's exports share it.
#pragma once

#include <stdexcept>
#include <string>

class LoadedModule {
public:
    explicit LoadedModule(const std::string& path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // The exported function `name`; throws std::runtime_error if absent.
    template <class Fn>
    Fn entry(const char* name) const {
        return reinterpret_cast<Fn>(symbol(name));
    }
    const std::string& path() const { return path_; }

private:
    void* symbol(const char* name) const;

    std::string path_;
    void* handle_ = nullptr;
};
