// What the support library exports. Its classes are its whole interface:
// the module and every host use their one copy of the object model's code,
// vtables and type_info in the support library, whatever visibility the
// user's own code is compiled with. On ELF systems the classes are given
// default visibility; a Windows build exports every name the library defines
// (and nothing of the runtime linked into it) and its users link its import
// library, so there the mark is empty.
#pragma once

#if defined(_WIN32)
#define DD_SUPPORT_API
#else
#define DD_SUPPORT_API __attribute__((visibility("default")))
#endif
