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

# plinkqv_logic_test(name SOURCES ... DEPENDS ...): a GoogleTest binary over logic libraries.
function(plinkqv_logic_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} plinkqv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  plinkqv_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "PLINKQV_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()

# plinkqv_window_test(name SOURCES ... DEPENDS ...): a Qt Test binary, run offscreen.
function(plinkqv_window_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} Qt6::Test Qt6::Widgets)
  plinkqv_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;PLINKQV_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()

# plinkqv_emulator_library(name SOURCES ...): the device emulation library, libKavrodll.so in bin/.
# It is built from emulator/ alone: its only include root is emulator/, it links no project library,
# and it exports only what its sources mark visible.
function(plinkqv_emulator_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/emulator)
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME Kavrodll
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    CXX_STANDARD 20
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    AUTOMOC OFF)
  plinkqv_warnings(${name})
endfunction()
