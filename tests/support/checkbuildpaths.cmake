# The checkout's path stays out of what the compiler is given, checked as a test of its
# own (cmake -DROOT=checkout -DBUILD=build-folder -P checkbuildpaths.cmake): a compile
# definition or option, or a source written into the build folder, that holds it differs
# in every clone, so that a clone in another folder misses the compiler cache for every
# file it reaches. The fixtures' paths (tests/support/testpaths.h) are the one source
# allowed to hold it.
# The checkout's path as a pattern (a folder name may hold ".", "+" and the like).
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" root_pattern "${ROOT}")
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" build_pattern "${BUILD}")
set(found "")
file(STRINGS "${BUILD}/build.ninja" lines REGEX "^build [^:]+\\.o: |^  (DEFINES|FLAGS) = ")
set(object "")
foreach(line IN LISTS lines)
  if(line MATCHES "^build ([^:]+\\.o): ")
    set(object "${CMAKE_MATCH_1}")
  elseif(object AND line MATCHES "^  (DEFINES|FLAGS) = ")
    # The precompiled header is given as a file to include, like an include folder: the
    # compiler cache takes both relative to the checkout.
    string(REGEX REPLACE "-include ${build_pattern}/[^ ]*/cmake_pch\\.hxx" "" line "${line}")
    if(NOT line MATCHES "${root_pattern}")
      continue()
    endif()
    string(APPEND found "\n  ${object}: ${line}")
  endif()
endforeach()
file(GLOB_RECURSE generated "${BUILD}/*.cpp" "${BUILD}/*.cxx" "${BUILD}/*.h")
foreach(source IN LISTS generated)
  if(source MATCHES "/testpaths_generated\\.cpp$|/CMakeFiles/")
    continue()
  endif()
  file(STRINGS "${source}" hits REGEX "${root_pattern}")
  if(hits)
    file(RELATIVE_PATH rel "${BUILD}" "${source}")
    list(GET hits 0 first)
    string(STRIP "${first}" first)
    string(APPEND found "\n  ${rel}: ${first}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "the checkout's path reaches a compile (give it through tests/support/testpaths.h, or relative to an executable):${found}")
endif()
message(STATUS "no compile holds the checkout's path")
