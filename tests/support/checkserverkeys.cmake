# The reference server takes a new key from the table's sequence (nextKey), never as the
# table's largest key plus one: two writers reading the same largest key hand one key out
# twice. Numbers counted within a parent row or a prefix (item numbers, serials) stay
# counted, and so does a row's place in an order (priority), so only a largest-plus-one
# over a whole table is refused here.
file(GLOB_RECURSE sources "${ROOT}/server/src/*.cpp")
set(found "")
foreach(source ${sources})
  file(READ "${source}" text)
  # SQL is written as adjacent string literals: read them as one.
  string(REGEX REPLACE "\"[ \t\r\n]*\"" "" text "${text}")
  string(REGEX MATCHALL "max\\([a-zA-Z_.]+\\)(, *[0-9]+\\))* *\\+ *1( [a-z_]+)? from [a-zA-Z_]+[\")]" hits "${text}")
  foreach(hit ${hits})
    if(hit MATCHES "^max\\(priority\\)")
      continue()
    endif()
    file(RELATIVE_PATH rel "${ROOT}" "${source}")
    string(APPEND found "\n  ${rel}: ${hit}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "server keys taken as a table's largest key plus one (use nextKey):${found}")
endif()
message(STATUS "server keys come from their sequences")
