# What both mingw-w64 toolchain files share; each sets DD_MINGW_TRIPLE and
# CMAKE_SYSTEM_PROCESSOR first. The posix flavour of the compiler, since the
# code uses std::mutex.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${DD_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DD_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DD_MINGW_TRIPLE}-windres)

# Libraries and packages from the target's tree only; programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${DD_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
