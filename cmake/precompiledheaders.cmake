# Precompiled headers for the Qt and standard headers nearly every source includes.
#
# A unity batch spends about a third of its compile time parsing headers, most of them
# Qt's and the standard library's. Each kind of target (widget libraries, core
# libraries, test executables, the reference server) compiles those headers once, in a
# target of its own, and every target of that kind reuses it (REUSE_FROM). A precompiled
# header only serves a source compiled with the same options and the same macros that its
# headers read (-O level, sanitizers, QT_*_LIB), hence a donor per kind, with the kind's
# own options; -Winvalid-pch, with -Werror, makes a mismatch a build error instead of a
# silent slow build. The project's own headers stay out: a change to one of them must
# not rebuild every source.
#
# The compiler cache keeps these compiles when CCACHE_SLOPPINESS holds pch_defines and
# time_macros (scripts/test and .ci/run set both).

option(QIRO_PRECOMPILED_HEADERS "Precompile the Qt and standard headers per kind of target" ON)

set(QIRO_PCH_STANDARD_HEADERS
  <algorithm> <cmath> <exception> <functional> <map> <memory> <optional> <set> <string>
  <utility> <vector>)
set(QIRO_PCH_CORE_HEADERS
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QEvent> <QFile> <QFileInfo>
  <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue> <QList> <QLocale> <QMap>
  <QObject> <QPair> <QPointer> <QRegularExpression> <QScopeGuard> <QScopedValueRollback>
  <QSet> <QString> <QStringList> <QTemporaryDir> <QTextStream> <QTimer> <QUrl> <QVariant>
  <QVariantMap>)
set(QIRO_PCH_WIDGET_HEADERS
  <QAction> <QApplication> <QButtonGroup> <QCheckBox> <QCloseEvent> <QColor> <QComboBox>
  <QDateEdit> <QDialog> <QDoubleSpinBox> <QFormLayout> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu>
  <QPainter> <QPlainTextEdit> <QPushButton> <QRadioButton> <QShowEvent> <QSpinBox>
  <QTabWidget> <QTableWidget> <QToolButton> <QVBoxLayout> <QWidget>)
set(QIRO_PCH_TEST_HEADERS <QTest> <QSignalSpy> <gtest/gtest.h>)

function(_qiro_pch_links_to target wanted out)
  set(seen "")
  set(pending ${target})
  set(found FALSE)
  while(pending AND NOT found)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL wanted)
      set(found TRUE)
      break()
    endif()
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(imported ${current} IMPORTED)
    set(links "")
    if(NOT imported)
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:x> and the like: the target inside counts.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      # Imported targets are seen only below the folder that found them: their names count.
      if(link STREQUAL wanted)
        set(found TRUE)
        break()
      endif()
      if(NOT link MATCHES "^\\$<" AND TARGET ${link})
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
          set(link ${aliased})
        endif()
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A donor: an object library of one empty source that only compiles the kind's header.
function(_qiro_pch_donor name)
  cmake_parse_arguments(PARSE_ARGV 1 donor "" "" "LINKS;OPTIONS;HEADERS")
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// generated: the precompiled header's own object\n" @ONLY)
  # Qt's targets are known only in the folders that found them.
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Test)
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${donor_LINKS})
  target_compile_options(${name} PRIVATE ${donor_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${donor_HEADERS})
endfunction()

function(qiro_precompiled_headers)
  if(NOT QIRO_PRECOMPILED_HEADERS)
    return()
  endif()
  _qiro_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  set(core_headers ${QIRO_PCH_STANDARD_HEADERS} ${QIRO_PCH_CORE_HEADERS})
  set(widget_headers ${core_headers} ${QIRO_PCH_WIDGET_HEADERS})
  set(donors "")
  get_property(test_options GLOBAL PROPERTY QIRO_TEST_CODE_OPTIONS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(options ${target} COMPILE_OPTIONS)
    _qiro_pch_links_to(${target} Qt6::Widgets widgets)
    _qiro_pch_links_to(${target} Qt6::Core core)
    _qiro_pch_links_to(${target} GTest::gtest gtest)
    _qiro_pch_links_to(${target} qiro_server_core server)
    # The reference server's folder has sanitizer options of its own: its core library
    # is the donor of its kind.
    if(source_dir MATCHES "^${CMAKE_SOURCE_DIR}/server(/|$)")
      if(NOT TARGET qiro_server_core OR NOT core)
        continue()
      endif()
      if(target STREQUAL "qiro_server_core")
        target_precompile_headers(qiro_server_core PRIVATE ${core_headers})
        continue()
      endif()
      set(donor qiro_server_core)
    elseif(server)
      # Built with the server's options (its libraries' macros), which no donor has.
      continue()
    elseif(test_options AND options AND "${test_options}" IN_LIST options)
      # Test code: compiled with the test options, with gtest and QtTest beside Qt.
      if(NOT widgets OR NOT gtest)
        continue()
      endif()
      set(donor qiro_pch_tests)
      # A test executable's moc output is a few lines: loading the header would cost it
      # more than it saves.
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      if(NOT donor IN_LIST donors)
        _qiro_pch_donor(qiro_pch_tests LINKS Qt6::Widgets Qt6::Network Qt6::Test GTest::gtest
          OPTIONS ${test_options} HEADERS ${widget_headers} ${QIRO_PCH_TEST_HEADERS})
      endif()
    elseif(widgets)
      set(donor qiro_pch_widgets)
      if(NOT donor IN_LIST donors)
        _qiro_pch_donor(qiro_pch_widgets LINKS Qt6::Widgets HEADERS ${widget_headers})
      endif()
    elseif(core)
      set(donor qiro_pch_core)
      if(NOT donor IN_LIST donors)
        _qiro_pch_donor(qiro_pch_core LINKS Qt6::Core HEADERS ${core_headers})
      endif()
    else()
      continue()
    endif()
    list(APPEND donors ${donor})
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endforeach()
endfunction()
