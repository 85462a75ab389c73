# A fault in a table keyed by item fails the build with a message that names
# the table and the fault: tests/row_fault/faulty_table.cpp is compiled alone
# once per fault, with the project's compiler and language standard, and each
# compile must fail with RowFault<its table, RowFaultKind::<fault>, item> in
# its diagnostics; the same table without fault must compile.
#
#   cmake -DCXX=compiler -DSTD_FLAG=-std=c++20 -DSOURCE_DIR=path/to/sources -P row_fault_message.cmake

set(source "${SOURCE_DIR}/tests/row_fault/faulty_table.cpp")
set(flags ${STD_FLAG} "-I${SOURCE_DIR}" -Wall -Wextra -Werror -fsyntax-only)

function(compile fault)
  execute_process(COMMAND ${CXX} ${flags} -DROW_FAULT_${fault} "${source}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(diagnostics "${out}${err}" PARENT_SCOPE)
endfunction()

compile(none)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the table without fault does not compile (${rc}):\n${diagnostics}")
endif()

# Each fault with the item it names: the first command of the catalogue (2)
# for a table of one command's row, the block (116) twice,
# manu_mode (203) among the blocks, the read command read_manu_mode (301)
# that writes, and 665, one past the last identifier.
foreach(case IN ITEMS missing:2 doubled:116 anotherKind:203 unfit:301 noSuchItem:665)
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 fault)
  list(GET case 1 id)
  compile(${fault})
  if(rc EQUAL 0)
    message(FATAL_ERROR "the table with the fault ${fault} compiles")
  endif()
  # g++ writes the tag as {anonymous}::TestedRows, clang as
  # (anonymous namespace)::TestedRows.
  if(NOT diagnostics MATCHES "RowFault<[^<>\n]*TestedRows, RowFaultKind::${fault}, ${id}>")
    message(FATAL_ERROR "the fault ${fault} is not named as RowFault<...TestedRows, RowFaultKind::${fault}, ${id}>:\n"
                        "${diagnostics}")
  endif()
endforeach()
