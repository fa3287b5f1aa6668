# Shared build helpers: warnings, engine modules and test targets.

set(ROOMVISTA_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
set(ROOMVISTA_RESOURCES ${ROOMVISTA_ROOT}/resources)

add_library(roomvista_warnings INTERFACE)
target_compile_options(roomvista_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)

# roomvista_library(NAME [DIR dir] DEPS a b ...): a static library from every .cpp in DIR and DIR/detail.
function(roomvista_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/detail/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${ROOMVISTA_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE roomvista_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# roomvista_test(NAME SOURCES a.cpp ... LIBS x y ...): one GoogleTest program registered with CTest.
# Outside CI (ROOMVISTA_STRICT off), a test whose sources are not all there yet is skipped with a warning,
# so one person's half-written test folder does not stop everyone else's build.
option(ROOMVISTA_STRICT "Fail on test programs with missing sources (CI)" OFF)
function(roomvista_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ROOMVISTA_STRICT)
    foreach(source ${ARG_SOURCES})
      if(NOT IS_ABSOLUTE ${source} AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        message(WARNING "Skipping test ${name}: ${source} is missing")
        return()
      endif()
    endforeach()
  endif()
  if(NOT TARGET roomvista_test_main)
    add_library(roomvista_test_main STATIC ${ROOMVISTA_ROOT}/tests/support/TestMain.cpp)
    target_link_libraries(roomvista_test_main PUBLIC GTest::gtest)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} roomvista_test_main GTest::gmock roomvista_warnings)
  target_compile_definitions(${name} PRIVATE ROOMVISTA_RESOURCES="${ROOMVISTA_RESOURCES}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=disk;SDL_DISKAUDIOFILE=/dev/null;SDL_DISKAUDIODELAY=0;LP_NUM_THREADS=2")
endfunction()
