include(GoogleTest)
find_package(GTest REQUIRED)

# shogi_add_test(<name> [GUI] SOURCES <files...> LIBS <targets...> [ENV <VAR=value>...])
#
# One GoogleTest program per call. Every test case becomes its own CTest test, discovered when
# CTest runs. The program always runs through `env` with the offscreen Qt platform, SDL's dummy
# audio driver and the project's LeakSanitizer suppressions, for the listing as for the run.
# Each run gets a fresh Windows folder and data folder (tests/support/test_main.cpp), so no test
# touches the user's settings or files. ENV adds (or overrides) variables for this program only.
function(shogi_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE shogi_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE shogi_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
    /usr/bin/env
    "QT_QPA_PLATFORM=offscreen"
    "SDL_AUDIODRIVER=dummy"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "SHOGI_BUILD_DIR=${PROJECT_BINARY_DIR}"
    "SHOGI_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    ${T_ENV})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 900)
endfunction()
