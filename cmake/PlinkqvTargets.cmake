# Helpers shared by every subsystem's CMakeLists.

# Project code builds clean at a high warning level.
function(plinkqv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Werror)
endfunction()

# plinkqv_logic_library(name SOURCES ... DEPENDS ...): a window-free library of one subsystem.
function(plinkqv_logic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  plinkqv_warnings(${name})
endfunction()

# plinkqv_window_library(name SOURCES ... DEPENDS ...): the Qt windows of one subsystem.
function(plinkqv_window_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} Qt6::Widgets)
  plinkqv_warnings(${name})
endfunction()

# plinkqv_logic_test(name SOURCES ... DEPENDS ... [TIMEOUT seconds]): a GoogleTest binary over
# logic libraries, with the main of tests/support; TIMEOUT bounds each of its tests (ctest's
# default otherwise).
function(plinkqv_logic_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} plinkqv_test_support GTest::gtest GTest::gmock plinkqv_gtest_main)
  plinkqv_warnings(${name})
  set(properties ENVIRONMENT "PLINKQV_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# plinkqv_window_test(name SOURCES ... DEPENDS ... [DPIS ...]): a Qt Test binary, run offscreen.
# With DPIS it runs once per display DPI (fixed when Qt starts) on a 1600 x 1000 screen, as
# ${name}_<dpi>dpi.
function(plinkqv_window_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;DPIS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} Qt6::Test Qt6::Widgets)
  plinkqv_warnings(${name})
  set(fixtures "PLINKQV_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
  if(NOT ARG_DPIS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${fixtures}")
  endif()
  foreach(dpi ${ARG_DPIS})
    set(screen "${PROJECT_SOURCE_DIR}/tests/fixtures/screens/1600x1000_${dpi}dpi.json")
    add_test(NAME ${name}_${dpi}dpi COMMAND ${name})
    set_tests_properties(${name}_${dpi}dpi PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${screen};${fixtures}")
  endforeach()
endfunction()

# plinkqv_emulator_library(name CORE core SOURCES ... EXPORTS ... VERSION_SCRIPT file): the device
# emulation library. `core` is a static, position-independent library of the SOURCES (the firmware
# and its frame, which the tests drive directly); `name` is the shared libKavrodll.so in bin/, made
# of the EXPORTS over the core. Both are built from emulator/ alone: their only include root is
# emulator/, they link no project library, and the shared library exports exactly the names of the
# linker version script (hidden visibility alone would still export standard-library templates).
function(plinkqv_emulator_library name)
  cmake_parse_arguments(ARG "" "CORE;VERSION_SCRIPT" "SOURCES;EXPORTS" ${ARGN})
  set(library_properties
    CXX_STANDARD 20
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON
    AUTOMOC OFF)

  add_library(${ARG_CORE} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_CORE} PUBLIC ${PROJECT_SOURCE_DIR}/emulator)
  set_target_properties(${ARG_CORE} PROPERTIES ${library_properties})
  plinkqv_warnings(${ARG_CORE})

  add_library(${name} SHARED ${ARG_EXPORTS})
  target_link_libraries(${name} PRIVATE ${ARG_CORE})
  target_compile_definitions(${name} PRIVATE KAVRO_BUILDING_LIBRARY)
  target_link_options(${name} PRIVATE -Wl,--version-script=${ARG_VERSION_SCRIPT})
  # Every symbol resolved at link time, except under clang's sanitizers: their runtime lives in
  # the executable that loads the library, not in the library.
  if(NOT (PLINKQV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(${name} PROPERTIES ${library_properties}
    OUTPUT_NAME Kavrodll
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    LINK_DEPENDS ${ARG_VERSION_SCRIPT})
  plinkqv_warnings(${name})
endfunction()
