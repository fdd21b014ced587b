# cmake -DFILE=qrc_NAME.cpp -P pathfreercc.cmake
# Takes out of a source written by rcc the comments that name each resource file by its
# absolute path, so that the source is the same in every checkout and a clone in another
# folder hits the compiler cache. The resource data and names stay as rcc wrote them.
file(READ "${FILE}" content)
string(REGEX REPLACE "\n[ \t]*// /[^\n]*" "" stripped "${content}")
if(NOT stripped STREQUAL content)
  file(WRITE "${FILE}" "${stripped}")
endif()
