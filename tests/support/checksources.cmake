# Rules the test sources keep, checked as a test of its own:
# - no Qt Test QTRY_ wait: inside a gtest case it reports to a log nobody reads, so a
#   condition that never comes passes; QIRO_WAIT_* (qtwait.h) fail the case instead;
# - no date from the system clock: tests read the day from the program's clock
#   (qiro::ClockNow, base/clock.h), which follows the test clock like their servers do;
# - no Qt Test window-activation wait outside the one helper that waits for a window
#   (qiro::test::showAndActivate, widgets/widgettestsupport.cpp): it takes a dialog for
#   active as soon as the window under it is, and the typing that follows leaves no field;
# - no URL handler of the desktop's set or unset outside the process's recorder
#   (support/process/desktopurls.cpp): one unset would let the program's next address reach
#   the user's browser or mail program; a test reads what was opened with UrlCatcher.
file(GLOB_RECURSE sources "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h")
set(found "")
foreach(source ${sources})
  file(RELATIVE_PATH rel "${ROOT}" "${source}")
  set(rules "QTRY_[A-Z_]+\\(|QDate::currentDate\\(\\)")
  if(NOT rel STREQUAL "tests/support/widgets/widgettestsupport.cpp")
    string(APPEND rules "|qWaitForWindowActive\\(")
  endif()
  if(NOT rel STREQUAL "tests/support/process/desktopurls.cpp")
    string(APPEND rules "|QDesktopServices::(un)?setUrlHandler")
  endif()
  file(STRINGS "${source}" lines REGEX "${rules}")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${rel}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR
          "test sources break their rules (QTRY_ waits, system-clock dates, window-activation waits, URL handlers):${found}")
endif()
message(STATUS "test sources keep their rules")
