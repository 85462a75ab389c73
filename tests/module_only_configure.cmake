# Configures the preset "module" in a folder of its own as if CLI11,
# nlohmann/json, GoogleTest and Google Benchmark were not installed: the
# module alone must need none of them, and its build must not build ddhost
# or any test.
#
#   cmake -DSOURCE_DIR=path/to/sources -DWORK_DIR=scratch/folder -P module_only_configure.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --preset module -B "${WORK_DIR}"
          -DCMAKE_DISABLE_FIND_PACKAGE_CLI11=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the module-only configuration failed (${rc}):\n${out}\n${err}")
endif()

# The targets the module-only build defines, from the generated Makefile's
# list; the test programs and ddhost must be absent.
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}" --target help
  RESULT_VARIABLE rc OUTPUT_VARIABLE targets)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "listing the module-only build's targets failed (${rc})")
endif()
foreach(target IN ITEMS VEKQZPB15210101 ddsupport ddplatform)
  if(NOT targets MATCHES "\\.\\.\\. ${target}\n")
    message(FATAL_ERROR "the module-only build lacks ${target}:\n${targets}")
  endif()
endforeach()
foreach(target IN ITEMS ddhost ddhost_commands hostjson fakehost ddtests ddfaulttests ddbench ddsoak ddfuzzreplay)
  if(targets MATCHES "\\.\\.\\. ${target}\n")
    message(FATAL_ERROR "the module-only build defines ${target}:\n${targets}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
