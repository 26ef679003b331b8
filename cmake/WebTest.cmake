# The browser test joins `make test` where the browser build can be made and played: Emscripten,
# Chromium and the test's npm package present (scripts/install-deps --web installs them).
find_program(ES_EMCC emcc)
find_program(ES_CHROMIUM chromium)
find_program(ES_NODE node)
if(ES_EMCC AND ES_CHROMIUM AND ES_NODE AND EXISTS ${PROJECT_SOURCE_DIR}/web/node_modules/playwright-core)
  add_test(NAME web.BrowserTest COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/web-test ${CMAKE_BINARY_DIR})
  # It builds the web target and plays a whole race in a software-rendered browser.
  set_tests_properties(web.BrowserTest PROPERTIES TIMEOUT 2400 RUN_SERIAL TRUE
                       ENVIRONMENT "CHROMIUM=${ES_CHROMIUM}")
else()
  message(STATUS "Browser test left out: needs emcc, chromium, node and web/node_modules (scripts/install-deps --web)")
endif()
