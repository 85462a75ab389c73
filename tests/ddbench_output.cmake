# Runs the benchmark briefly into pipes, as a script or CI would, and checks
# what it prints: no colour codes, the allocation column, the ratio of sweep
# to baseline as the last line; with --benchmark_format=json, JSON alone on
# the standard output and the ratio on the standard error.
#
#   cmake -DDDBENCH=path/to/ddbench -P ddbench_output.cmake

set(brief --benchmark_filter=BM_SweepAllItems|BM_CopyFinishedObjects --benchmark_min_time=0.01 --benchmark_repetitions=3)

function(run_ddbench out_var err_var)
  execute_process(COMMAND ${DDBENCH} ${brief} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ddbench ${ARGN} failed (${rc}): ${err}")
  endif()
  string(ASCII 27 escape)
  foreach(stream out err)
    string(FIND "${${stream}}" "${escape}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "ddbench ${ARGN} wrote colour codes into a pipe: ${${stream}}")
    endif()
  endforeach()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

set(ratio_line "sweep / copy of the finished objects, by CPU time \\(median of 3 repetitions\\): [0-9]+\\.[0-9][0-9]\n$")

run_ddbench(out err)
if(NOT out MATCHES "allocs/item")
  message(FATAL_ERROR "no allocs/item column: ${out}")
endif()
if(NOT out MATCHES "BM_SweepAllItems_median" OR NOT out MATCHES "BM_CopyFinishedObjects_median")
  message(FATAL_ERROR "no medians of the sweep and the baseline: ${out}")
endif()
if(NOT out MATCHES "${ratio_line}")
  message(FATAL_ERROR "the ratio is not the last line: ${out}")
endif()

run_ddbench(out err --benchmark_format=json)
string(JSON name ERROR_VARIABLE error GET "${out}" benchmarks 0 name)
if(error)
  message(FATAL_ERROR "the standard output is not JSON alone (${error}): ${out}")
endif()
string(JSON allocs ERROR_VARIABLE error GET "${out}" benchmarks 0 allocs/item)
if(error)
  message(FATAL_ERROR "no allocs/item in the JSON: ${out}")
endif()
if(NOT err MATCHES "${ratio_line}")
  message(FATAL_ERROR "the ratio is not the standard error's last line: ${err}")
endif()
