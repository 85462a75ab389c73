// LoadedModule (module_loader.h) on dlopen and dlsym, or on Windows on
// LoadLibraryW and GetProcAddress.
//
// Both systems search their library path for a name that is not a path of
// their own kind (dlopen: a name without a "/"; LoadLibraryW: any name that
// is not absolute, the program's folder first), where the module built
// beside ddhost would silently stand in for the file named. So the loader
// hands them only paths: the file named, relative to the current folder
// unless absolute.
#include "host/module_loader.h"

#if defined(_WIN32)
#include <windows.h>

namespace {

// The system's text for an error number, without its line break.
std::string systemMessage(DWORD error) {
    char* text = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length != 0 && text != nullptr ? std::string(text, length) : "error " + std::to_string(error);
    if (text != nullptr) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

// `path` made absolute against the current folder (and the current folder
// of its drive); empty if the system cannot.
std::wstring absolutePath(const std::wstring& path) {
    std::wstring absolute(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(absolute.size()), absolute.data(), nullptr);
    if (length >= absolute.size()) {  // the size it needs, with the terminating NUL
        absolute.resize(length);
        length = GetFullPathNameW(path.c_str(), length, absolute.data(), nullptr);
        if (length >= absolute.size()) length = 0;
    }
    absolute.resize(length);
    return absolute;
}

}  // namespace

std::wstring wideText(const std::string& utf8) {
    int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(size > 1 ? size - 1 : 0, L'\0');
    if (size > 1) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
    return wide;
}

std::string utf8Text(const wchar_t* wide) {
    int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 1 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

LoadedModule::LoadedModule(const std::string& path) {
    std::wstring absolute = absolutePath(wideText(path));
    if (absolute.empty()) throw std::runtime_error("cannot load module: " + path + ": " + systemMessage(GetLastError()));
    path_ = utf8Text(absolute.c_str());
    handle_ = LoadLibraryW(absolute.c_str());
    if (handle_ == nullptr) throw std::runtime_error("cannot load module: " + path_ + ": " + systemMessage(GetLastError()));
}

LoadedModule::~LoadedModule() {
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}

void* LoadedModule::symbol(const char* name) const {
    FARPROC address = GetProcAddress(static_cast<HMODULE>(handle_), name);
    if (address == nullptr) throw std::runtime_error(std::string("module does not export ") + name);
    return reinterpret_cast<void*>(address);
}

#else
#include <dlfcn.h>

LoadedModule::LoadedModule(const std::string& path) : path_(path.find('/') == std::string::npos ? "./" + path : path) {
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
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

#endif
