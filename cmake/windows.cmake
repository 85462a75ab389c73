# What a Windows build (the mingw-w64 cross builds of cmake/toolchains/)
# adds to the targets of CMakeLists.txt: the platform layer on the Windows
# API, the C++ runtime (linked into each 64-bit binary; the 32-bit ones share
# the toolchain's libgcc and winpthread DLLs, copied beside them), the object
# model as a DLL exporting its classes, the module's resources from
# frame/resources/module.rc and ddhost's header-only packages found on the
# build machine. Included right after project(); the parts that need the
# targets run once they exist.
if(NOT WIN32)
  return()
endif()

enable_language(RC)

# ddsupport.dll and VEKQZPB15210101.dll, without the "lib" of mingw's names.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")

# The C++ runtime. The 64-bit toolchain unwinds through the system's tables
# (SEH), so there libgcc, libstdc++ and winpthread are linked statically and
# the DLLs and ddhost.exe import only system DLLs (the module also the object
# model's). The 32-bit toolchain unwinds with DWARF-2, whose unwinder knows
# only the frames registered with its own libgcc: an exception thrown in
# ddsupport.dll could not unwind through the module's frames if each linked a
# libgcc of its own. So every 32-bit binary links the toolchain's shared
# libgcc, found through the compiler and copied beside the binaries.
# libgcc_s_dw2-1.dll imports libwinpthread-1.dll, which is copied too, and
# our binaries link that same DLL rather than each a static winpthread beside
# it: one thread runtime in the process, as there is one unwinder, so that
# the locks, keys and once-flags of libgcc and of our code are one
# runtime's. libstdc++ stays static; its exceptions are caught across DLLs
# by the name of their type.
set(dd_shared_libgcc OFF)
if(MINGW AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(dd_shared_libgcc ON)
endif()
if(MINGW)
  if(dd_shared_libgcc)
    add_link_options(-shared-libgcc -static-libstdc++)
  else()
    add_link_options(-static -static-libgcc -static-libstdc++)
  endif()
  # A release build is shipped without symbols and the debug information
  # that the static runtime brings along (more than half of the file).
  add_link_options($<$<CONFIG:Release>:-s>)
endif()

# CLI11 and nlohmann/json are header-only: a cross build takes them from the
# build machine, through a folder that holds nothing but their headers and
# package files (the build machine's /usr/include must not reach the target's
# compiler).
if(CMAKE_CROSSCOMPILING)
  set(dd_header_only ${CMAKE_BINARY_DIR}/header-only)
  foreach(package IN ITEMS nlohmann_json:nlohmann/json.hpp CLI11:CLI/CLI.hpp)
    string(REPLACE ":" ";" parts ${package})
    list(GET parts 0 name)
    list(GET parts 1 header)
    find_path(dd_${name}_include ${header} PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH)
    find_path(dd_${name}_config ${name}Config.cmake
              PATHS /usr/share/cmake /usr/lib/cmake /usr/local/share/cmake /usr/local/lib/cmake
              PATH_SUFFIXES ${name} NO_CMAKE_FIND_ROOT_PATH)
    if(dd_${name}_include AND dd_${name}_config)
      get_filename_component(folder ${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dd_header_only}/include ${dd_header_only}/share/cmake)
      file(CREATE_LINK ${dd_${name}_include}/${folder} ${dd_header_only}/include/${folder} SYMBOLIC)
      file(CREATE_LINK ${dd_${name}_config} ${dd_header_only}/share/cmake/${name} SYMBOLIC)
    endif()
  endforeach()
  list(APPEND CMAKE_FIND_ROOT_PATH ${dd_header_only})
endif()

# The pictures for module.rc, written by tools/resource_pictures.cpp. A cross
# build cannot run a program it builds for Windows, so there the tool is
# compiled with the build machine's own C++ compiler.
set(dd_pictures_dir ${CMAKE_BINARY_DIR}/resources)
set(dd_pictures ${dd_pictures_dir}/logo.bmp ${dd_pictures_dir}/device.bmp ${dd_pictures_dir}/module.ico)
set(dd_pictures_sources ${CMAKE_SOURCE_DIR}/tools/resource_pictures.cpp ${CMAKE_SOURCE_DIR}/frame/resources/pictures.h)
if(CMAKE_CROSSCOMPILING)
  find_program(DD_BUILD_MACHINE_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(dd_pictures_tool ${CMAKE_BINARY_DIR}/resource_pictures)
  add_custom_command(OUTPUT ${dd_pictures_tool}
    COMMAND ${DD_BUILD_MACHINE_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}
            ${CMAKE_SOURCE_DIR}/tools/resource_pictures.cpp -o ${dd_pictures_tool}
    DEPENDS ${dd_pictures_sources}
    COMMENT "Building resource_pictures for the build machine")
else()
  add_executable(resource_pictures tools/resource_pictures.cpp)
  set(dd_pictures_tool resource_pictures)
endif()
add_custom_command(OUTPUT ${dd_pictures}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dd_pictures_dir}
  COMMAND ${dd_pictures_tool} ${dd_pictures_dir}
  DEPENDS ${dd_pictures_tool} ${dd_pictures_sources}
  COMMENT "Writing the module's pictures")

function(dd_windows_targets)
  # The resources, compiled by windres into the module's .rsrc section.
  set(script ${CMAKE_SOURCE_DIR}/frame/resources/module.rc)
  set_source_files_properties(${script} PROPERTIES
    INCLUDE_DIRECTORIES ${dd_pictures_dir} OBJECT_DEPENDS "${dd_pictures}")
  target_sources(VEKQZPB15210101 PRIVATE ${script})
  add_custom_target(module_pictures DEPENDS ${dd_pictures})
  add_dependencies(VEKQZPB15210101 module_pictures)

  # The platform layer's registry calls.
  target_link_libraries(ddplatform PUBLIC advapi32)

  # ddhost.exe loads the module beside it by default: the file name alone,
  # which ddhost puts in its own folder.
  if(TARGET ddhost)
    get_target_property(definitions ddhost COMPILE_DEFINITIONS)
    list(FILTER definitions EXCLUDE REGEX "^DD_DEFAULT_MODULE=")
    list(APPEND definitions "DD_DEFAULT_MODULE=\"$<TARGET_FILE_NAME:VEKQZPB15210101>\"")
    set_target_properties(ddhost PROPERTIES COMPILE_DEFINITIONS "${definitions}")
  endif()

  # The platform layer's checks against the system, run under Wine by
  # tools/windows-ci.sh.
  add_executable(ddplatformchecks ${CMAKE_SOURCE_DIR}/tests/windows/platform_windows_checks.cpp)
  target_link_libraries(ddplatformchecks PRIVATE ddplatform ddsupport dd_warnings)

  # A host that keeps the module's objects after FreeLibrary (a build with
  # the host: its fake host, loader and JSON forms).
  if(TARGET hostjson)
    add_executable(ddkeptobjects ${CMAKE_SOURCE_DIR}/tests/windows/kept_objects_check.cpp)
    target_link_libraries(ddkeptobjects PRIVATE hostjson hostloader fakehost ddsupport dd_warnings)
    add_dependencies(ddkeptobjects VEKQZPB15210101)
  endif()

  # The object model's classes are all its interface: every symbol of its
  # own code is exported, none of the runtime linked into it (the driver
  # links winpthread as libpthread.a).
  set_target_properties(ddsupport PROPERTIES WINDOWS_EXPORT_ALL_SYMBOLS ON)
  target_link_options(ddsupport PRIVATE "LINKER:--exclude-libs=libgcc.a:libgcc_eh.a:libstdc++.a:libpthread.a")

  # The 32-bit runtime's DLLs, from the toolchain, beside the binaries that
  # import them (each waits for them, so any one built alone can be run).
  if(dd_shared_libgcc)
    set(copies)
    foreach(name IN ITEMS libgcc_s_dw2-1.dll libwinpthread-1.dll)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The 32-bit build needs the toolchain's ${name}, which ${CMAKE_CXX_COMPILER} does not find")
      endif()
      add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${path} ${CMAKE_BINARY_DIR}/${name}
        DEPENDS ${path}
        COMMENT "Copying the toolchain's ${name}")
      list(APPEND copies ${CMAKE_BINARY_DIR}/${name})
    endforeach()
    add_custom_target(runtime_dlls DEPENDS ${copies})
    foreach(target IN ITEMS ddsupport VEKQZPB15210101 ddplatformchecks ddkeptobjects ddhost)
      if(TARGET ${target})
        add_dependencies(${target} runtime_dlls)
      endif()
    endforeach()
  endif()
endfunction()
cmake_language(DEFER CALL dd_windows_targets)
