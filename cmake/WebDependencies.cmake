# The browser build (emcmake cmake): the same target names as cmake/Dependencies.cmake, served by
# the WebAssembly libraries that scripts/build-web-deps builds from Debian's sources (ES_WEB_DEPS),
# Debian's header-only libraries, and Emscripten's own GL ES 3 and OpenAL.
set(ES_WEB_DEPS "$ENV{ES_WEB_DEPS}" CACHE PATH "Folder of the WebAssembly libraries (scripts/build-web-deps)")
if(NOT ES_WEB_DEPS)
  set(ES_WEB_DEPS "$ENV{HOME}/.cache/elastic-sprint/web-deps" CACHE PATH "" FORCE)
endif()
foreach(lib SDL2 fmt spdlog yaml-cpp sndfile BulletCollision LinearMath)
  if(NOT EXISTS ${ES_WEB_DEPS}/lib/lib${lib}.a)
    message(FATAL_ERROR "${ES_WEB_DEPS}/lib/lib${lib}.a is missing: run scripts/build-web-deps ${ES_WEB_DEPS}")
  endif()
endforeach()

# Exceptions carry the game's errors; Emscripten leaves them off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Debian's header-only libraries, seen through a folder of links: /usr/include itself would bring the
# host's C library headers into a WebAssembly build.
set(es_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${es_web_include})
foreach(entry nlohmann glm CLI stb tiny_gltf.h)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/install-deps")
  endif()
  if(NOT EXISTS ${es_web_include}/${entry})
    file(CREATE_LINK /usr/include/${entry} ${es_web_include}/${entry} SYMBOLIC)
  endif()
endforeach()

function(es_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
  if(ARG_DEFINES)
    target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
  endif()
  if(ARG_OPTIONS)
    target_link_options(${name} INTERFACE ${ARG_OPTIONS})
  endif()
endfunction()

# SDL2's headers must come before Emscripten's own SDL 1 headers, which it adds as a system folder:
# a plain (non-system) include folder is searched first.
add_library(es_web_sdl2 INTERFACE)
target_include_directories(es_web_sdl2 INTERFACE ${ES_WEB_DEPS}/include/SDL2)
target_link_libraries(es_web_sdl2 INTERFACE ${ES_WEB_DEPS}/lib/libSDL2.a)
add_library(SDL2::SDL2 ALIAS es_web_sdl2)

es_web_library(glm::glm INCLUDES ${es_web_include})
es_web_library(nlohmann_json::nlohmann_json INCLUDES ${es_web_include})
es_web_library(CLI11::CLI11 INCLUDES ${es_web_include})
es_web_library(fmt::fmt INCLUDES ${ES_WEB_DEPS}/include LIBS ${ES_WEB_DEPS}/lib/libfmt.a)
es_web_library(spdlog::spdlog INCLUDES ${ES_WEB_DEPS}/include LIBS ${ES_WEB_DEPS}/lib/libspdlog.a fmt::fmt
               DEFINES SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
es_web_library(yaml-cpp INCLUDES ${ES_WEB_DEPS}/include LIBS ${ES_WEB_DEPS}/lib/libyaml-cpp.a)
es_web_library(PkgConfig::SNDFILE INCLUDES ${ES_WEB_DEPS}/include LIBS ${ES_WEB_DEPS}/lib/libsndfile.a)
es_web_library(Bullet::Collision INCLUDES ${ES_WEB_DEPS}/include/bullet
               LIBS ${ES_WEB_DEPS}/lib/libBulletCollision.a ${ES_WEB_DEPS}/lib/libLinearMath.a)
# OpenAL on Web Audio and WebGL 2 as GL ES 3.0 come with Emscripten.
es_web_library(OpenAL::OpenAL OPTIONS -lopenal)
# The engine includes the desktop's GL loader header; in the browser a stand-in brings GL ES 3.
es_web_library(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/web/include OPTIONS -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3)
# No HTTP library for WebAssembly: the engine's HTTP client reports failure in the browser.
es_web_library(CURL::libcurl)
es_web_library(Threads::Threads)

# stb and tinygltf are compiled once, for the web only (Debian ships them as shared libraries).
add_library(es_web_thirdparty STATIC ${PROJECT_SOURCE_DIR}/web/WebLibraries.cpp)
target_include_directories(es_web_thirdparty SYSTEM PUBLIC ${es_web_include} ${es_web_include}/stb)
es_web_library(PkgConfig::STB INCLUDES ${es_web_include}/stb LIBS es_web_thirdparty)
es_web_library(TinyGLTF::TinyGLTF INCLUDES ${es_web_include} LIBS es_web_thirdparty)
