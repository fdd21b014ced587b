# Writes the dynamic list of what a module takes from the executable that opens it: the
# module's undefined symbols (an executable exports those of them it defines; the rest
# come from shared libraries). STAMP, a source file of the library the executables link,
# is rewritten only when the list changes, so they link again exactly then.
# Usage: cmake -DNM=nm -DMODULE=lib.so -DOUTPUT=list -DSTAMP=stamp.cpp -P moduleexports.cmake
execute_process(COMMAND ${NM} --dynamic --undefined-only --format=posix ${MODULE}
                OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} cannot read ${MODULE}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${undefined}")
set(list "{\n")
foreach(line ${lines})
  string(REGEX REPLACE " .*" "" symbol "${line}")
  # Versioned references (name@VERSION) are the system libraries'; weak ones (w, v) the
  # toolchain's optional hooks.
  if(NOT symbol MATCHES "@" AND NOT line MATCHES "^[^ ]+ [wv]")
    string(APPEND list "  ${symbol};\n")
  endif()
endforeach()
string(APPEND list "};\n")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL list OR NOT EXISTS ${STAMP})
  file(WRITE ${OUTPUT} "${list}")
  string(MD5 digest "${list}")
  file(WRITE ${STAMP} "// What the office module takes from the program: ${digest}\n")
endif()
