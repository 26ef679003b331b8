# The browser build's output: elastic-sprint.js/.wasm, the packed assets (elastic-sprint.data with its
# loader assets.js) and the page, all in the build folder, ready to be served as they are.
#
# The assets come from a desktop build (ES_HOST_ASSETS, its "assets" target): the generators that make
# models, sounds and sprites run on the host, and the browser gets exactly the folder the desktop reads.
set(ES_HOST_ASSETS "${PROJECT_SOURCE_DIR}/build/assets" CACHE PATH "Asset folder of a desktop build to pack")
if(NOT EXISTS ${ES_HOST_ASSETS}/Settings)
  message(FATAL_ERROR "No built assets in ${ES_HOST_ASSETS}: build the desktop 'assets' target first (make web does)")
endif()

set(es_packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager)
if(NOT EXISTS ${es_packager})
  message(FATAL_ERROR "Emscripten's file packager is not at ${es_packager}")
endif()

set(es_web_out ${CMAKE_BINARY_DIR})
target_link_options(elastic-sprint PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js")
set_property(TARGET elastic-sprint APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js)

# Packed on every build (a few megabytes, a second): the host's generators decide what changed.
add_custom_target(web_data ALL
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${es_packager} ${es_web_out}/elastic-sprint.data
          --preload ${ES_HOST_ASSETS}@/assets --js-output=${es_web_out}/assets.js --no-node
  COMMENT "Packing ${ES_HOST_ASSETS} into elastic-sprint.data"
  VERBATIM)

set(es_web_pages index.html)
foreach(page ${es_web_pages})
  add_custom_command(OUTPUT ${es_web_out}/${page}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/${page} ${es_web_out}/${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${page}
    VERBATIM)
  list(APPEND es_web_page_outputs ${es_web_out}/${page})
endforeach()
add_custom_target(web_page ALL DEPENDS ${es_web_page_outputs})

# Icons, manifest, the service worker of this build and the compressed copies the server sends. The icons
# come from the desktop build's icongen, beside its asset folder.
set(ES_HOST_ICONS "${ES_HOST_ASSETS}/../web-icons" CACHE PATH "App icons drawn by a desktop build's icongen")
find_program(ES_NODE node REQUIRED)
add_custom_target(web_finish ALL
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${ES_NODE} ${PROJECT_SOURCE_DIR}/web/finish.mjs ${es_web_out} ${ES_HOST_ICONS}
  COMMENT "Versioning and compressing the browser build"
  VERBATIM)
add_dependencies(web_finish elastic-sprint web_data web_page)
# The desktop build's "assets" target, which the executable depends on, is the packing here.
add_custom_target(assets)
add_dependencies(assets web_data web_page)
