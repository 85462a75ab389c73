// Marks the module's entry points: the only symbols it exports.
#pragma once

#if defined(_WIN32)
#define DD_MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define DD_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif
