# Runs the reference host over the built module and checks what it prints:
# the registration record (every item, the block first, the variables' types
# and classes), one attribute line per item in ascending identifier order,
# the block's attributes, that the block reads nothing, and the exit code of
# a bad argument. Every output line must parse as JSON.
#
#   cmake -DDDHOST=path/to/ddhost -P ddhost_end_to_end.cmake

function(run_ddhost out_var)
  execute_process(COMMAND ${DDHOST} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ddhost ${ARGN} failed (${rc}): ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The value at `path` (JSON member names and indexes) in `json`; fails the
# test if the line is not JSON or has no such value.
function(json_get out_var json)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error)
    message(FATAL_ERROR "no ${ARGN} in ${json}: ${error}")
  endif()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: expected '${expected}', got '${actual}'")
  endif()
endfunction()

# ------------------------------------------------------------ registration

run_ddhost(out registration)
set(rest "${out}")
set(count 0)
set(first "")
while(NOT rest STREQUAL "")
  string(FIND "${rest}" "\n" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "registration: last line without newline: ${rest}")
  endif()
  string(SUBSTRING "${rest}" 0 ${end} line)
  math(EXPR next "${end} + 1")
  string(SUBSTRING "${rest}" ${next} -1 rest)

  json_get(event "${line}" event)
  if(NOT event STREQUAL "addObject")
    continue()
  endif()
  math(EXPR count "${count} + 1")
  json_get(id "${line}" id)
  if(count EQUAL 1)
    set(first "${line}")
  endif()
  if(id EQUAL 1 OR id EQUAL 636)
    json_get(kind "${line}" kind)
    json_get(type "${line}" type)
    string(JSON classes LENGTH "${line}" classes)
    json_get(class "${line}" classes 0)
    set(item${id} "${kind} ${type} ${classes} ${class}")
  endif()
endwhile()
expect("addObject lines" "${count}" 664)
json_get(id "${first}" id)
json_get(kind "${first}" kind)
expect("first registered item" "${id} ${kind}" "116 block")
expect("item 1: kind, type, class count, class" "${item1}" "variable typeInteger 1 14")
expect("item 636: kind, type, class count, class" "${item636}" "variable typeEnumerated 1 10")

# -------------------------------------------------------------------- dump

run_ddhost(out dump)
set(rest "${out}")
set(count 0)
set(previous 0)
while(NOT rest STREQUAL "")
  string(FIND "${rest}" "\n" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "dump: last line without newline: ${rest}")
  endif()
  string(SUBSTRING "${rest}" 0 ${end} line)
  math(EXPR next "${end} + 1")
  string(SUBSTRING "${rest}" ${next} -1 rest)

  math(EXPR count "${count} + 1")
  json_get(id "${line}" id)
  if(NOT id GREATER previous)
    message(FATAL_ERROR "dump: item ${id} after item ${previous}")
  endif()
  set(previous ${id})
  if(id EQUAL 116)
    set(block "${line}")
  endif()
endwhile()
expect("dump lines" "${count}" 664)
expect("last item" "${previous}" 664)
if(NOT DEFINED block)
  message(FATAL_ERROR "dump: no line for item 116")
endif()
json_get(kind "${block}" kind)
json_get(available "${block}" available)
json_get(type "${block}" type)
json_get(number "${block}" number)
json_get(blockKind "${block}" blockKind)
expect("item 116: kind, available, type, number, blockKind" "${kind} ${available} ${type} ${number} ${blockKind}"
       "block ON 0 1 0")

# The block's attributes are constant: computing them reads nothing.
run_ddhost(out dump --reads 116)
string(STRIP "${out}" line)
json_get(id "${line}" id)
json_get(type "${line}" type)
string(JSON reads TYPE "${line}" reads)
string(JSON read_count LENGTH "${line}" reads)
expect("dump --reads 116: id, type, reads, number read" "${id} ${type} ${reads} ${read_count}" "116 0 ARRAY 0")

# ---------------------------------------------------------- bad arguments

foreach(bad "dump;--set" "dump;--set;1=abc" "dump;abc" "dump;9999" "registration;extra")
  execute_process(COMMAND ${DDHOST} ${bad} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE ";" " " shown "${bad}")
  expect("exit code of ddhost ${shown}" "${rc}" 2)
  expect("output of ddhost ${shown}" "${out}" "")
  if(err STREQUAL "")
    message(FATAL_ERROR "ddhost ${shown}: no message on standard error")
  endif()
endforeach()
