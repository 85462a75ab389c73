// Loads the module the way a host does: by file name, resolving its exported
// entry points by name. A path without a folder is the file in the current
// folder, never a library of that name found on the system's search path.
// The reference host and the tests that go through the module's exports
// share it.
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
    // The path loaded: as given, or relative to the current folder ("./NAME"
    // on Linux, absolute on Windows).
    const std::string& path() const { return path_; }

private:
    void* symbol(const char* name) const;

    std::string path_;
    void* handle_ = nullptr;
};

#if defined(_WIN32)
// Between UTF-8, in which ddhost takes and prints every text, and the
// system's wide characters, which can name every file (the ANSI code page of
// the ...A functions cannot).
std::wstring wideText(const std::string& utf8);
std::string utf8Text(const wchar_t* wide);
#endif
