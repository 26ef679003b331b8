# The heavy headers every test parses (GoogleTest, GoogleMock, GLM, the standard library) are
# precompiled once, in es_test_pch, and every test executable reuses that header (ES_PCH). A header per
# module does not pay with unity builds: each module has only a few batches to compile.
set(ES_TEST_PCH <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <optional> <stdexcept> <string>
    <string_view> <unordered_map> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <gtest/gtest.h> <gmock/gmock.h>)
function(es_test_precompile target)
  if(NOT ES_PCH)
    return()
  endif()
  if(NOT TARGET es_test_pch)
    file(WRITE ${CMAKE_BINARY_DIR}/es_test_pch.cpp "// The precompiled header of the tests is made from this file.\n")
    add_library(es_test_pch OBJECT ${CMAKE_BINARY_DIR}/es_test_pch.cpp)
    target_link_libraries(es_test_pch PRIVATE GTest::gtest GTest::gmock glm::glm)
    target_precompile_headers(es_test_pch PRIVATE ${ES_TEST_PCH})
  endif()
  target_precompile_headers(${target} REUSE_FROM es_test_pch)
endfunction()

# es_module(<target> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#   PRIVATE_DEPS: libraries only the module's own files include (SDL, GL): its users never see them.
#   A static library made of every .cpp file in the calling folder (and its subfolders).
#   Modules include each other as "engine/<module>/<Header>.h" from the repository root.
function(es_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# es_test(<target> SOURCES <files>... [LIBS <targets>...] [GL] [ENV <VAR=value>...])
#   A GoogleTest executable; every test case runs in its own process, so static state starts fresh.
#   GL marks tests that need the software renderer (offscreen EGL, no display needed).
function(es_test target)
  cmake_parse_arguments(ARG "GL" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  es_test_precompile(${target})
  set(env "ES_ASSET_DIR=${ES_ASSET_DIR}" "ES_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${ARG_ENV})
  if(ARG_GL)
    list(APPEND env "SDL_VIDEODRIVER=offscreen")
  else()
    list(APPEND env "SDL_VIDEODRIVER=dummy")
  endif()
  list(APPEND env "ALSOFT_DRIVERS=null" "SDL_AUDIODRIVER=dummy")
  # Leaks inside the GL driver and system libraries are listed there; the game's own still fail.
  list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/.ci/lsan.supp:print_suppressions=0")
  # CMake 3.25's test discovery loses all but the first ENVIRONMENT entry, so the tests run
  # under `cmake -E env` instead (discovery uses the same launcher).
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES TIMEOUT 120)
endfunction()

# Test files have one suffix, so that a glob over *Tests.cpp finds them all: another name stops the
# configuration rather than leaving a file out of the build unseen.
function(es_refuse_other_test_names dir)
  file(GLOB_RECURSE odd CONFIGURE_DEPENDS ${dir}/*Test.cpp ${dir}/*_test.cpp ${dir}/*_tests.cpp)
  if(odd)
    string(REPLACE ";" "\n  " odd "${odd}")
    message(FATAL_ERROR "Test files are named *Tests.cpp; rename:\n  ${odd}")
  endif()
endfunction()

# es_test_sources(<out> <out_gl> [DIR <folder>] [EXCLUDE <file names>...])
#   Every test file below DIR (default: the calling folder), *Tests.cpp, so none is left out of the build:
#   <out> gets those that run without a display, <out_gl> the *GLTests.cpp files.
function(es_test_sources out out_gl)
  cmake_parse_arguments(ARG "" "DIR" "EXCLUDE" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  es_refuse_other_test_names(${ARG_DIR})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${ARG_DIR}/*Tests.cpp)
  set(plain "")
  set(gl "")
  foreach(f ${all})
    get_filename_component(name ${f} NAME)
    if(name IN_LIST ARG_EXCLUDE)
      continue()
    elseif(name MATCHES "GLTests?\\.cpp$")
      list(APPEND gl ${f})
    else()
      list(APPEND plain ${f})
    endif()
  endforeach()
  set(${out} ${plain} PARENT_SCOPE)
  set(${out_gl} ${gl} PARENT_SCOPE)
endfunction()

# es_generator(<tool> <asset target> <output folder> <comment>): runs the asset generator <tool> into
# <output folder> as part of the `assets` target. Its manifest doubles as the stamp and the list of written
# files; regenerating follows any change of the generator.
function(es_generator tool target folder comment)
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${tool}-manifest.txt)
  add_custom_command(
    OUTPUT ${manifest}
    COMMAND ${tool} ${folder} --manifest ${manifest}
    DEPENDS ${tool}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${manifest})
  set_property(GLOBAL APPEND PROPERTY ES_ASSET_TARGETS ${target})
endfunction()

# es_bench(<target> SOURCES <files>... [LIBS <targets>...])
function(es_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY ES_BENCHMARKS ${target})
endfunction()

# Adds every immediate subfolder of the calling folder that has a CMakeLists.txt, in sorted order.
# ES_ONLY (a list of folder names) limits a build to some modules while others are being written.
set(ES_ONLY "" CACHE STRING "Build only these module folders (empty: all)")
set(ES_SKIP "" CACHE STRING "Leave out these folders (paths from the repository root)")
function(es_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    set(wanted TRUE)
    if(ES_ONLY AND NOT child MATCHES "^(engine|game|tools|integration|common)$")
      list(FIND ES_ONLY ${child} found)
      if(found EQUAL -1)
        set(wanted FALSE)
      endif()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${child})
    if(rel IN_LIST ES_SKIP)
      set(wanted FALSE)
    endif()
    if(wanted AND IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
