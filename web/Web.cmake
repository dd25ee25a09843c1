# The web version's build settings (Emscripten), included by the top CMakeLists.txt.
# CREASE_WEB_DEPS is the folder web/build-deps.sh built the libraries into (include/, lib/).
if(NOT CREASE_WEB_DEPS OR NOT EXISTS "${CREASE_WEB_DEPS}/lib/libcairo.a")
  message(FATAL_ERROR "CREASE_WEB_DEPS must name the folder web/build-deps.sh printed (make web does this)")
endif()

# Every file the game's code compiles: the same C++ as the desktop. Exceptions are caught as on the
# desktop; the frame routines' hand-over needs tail calls (every browser since 2023 has them).
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

# The libraries as the desktop names them (pkg-config's targets), each with the static archives
# it needs, in link order.
function(crease_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${L_LIBS})
    list(APPEND libs "${CREASE_WEB_DEPS}/lib/lib${l}.a")
  endforeach()
  set(incs "${CREASE_WEB_DEPS}/include")
  foreach(i ${L_INCLUDES})
    list(APPEND incs "${CREASE_WEB_DEPS}/include/${i}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${incs}" INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

crease_web_library(PkgConfig::SDL2 LIBS SDL2_ttf SDL2_mixer SDL2_image SDL2 freetype INCLUDES SDL2)
crease_web_library(PkgConfig::CAIRO LIBS cairo pixman-1 freetype png16 z INCLUDES cairo freetype2 pixman-1)
crease_web_library(PkgConfig::PUGIXML LIBS pugixml)
crease_web_library(ZLIB::ZLIB LIBS z)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CREASE_WEB_DEPS}/include")

# What the page loads: crease.js (the loader, also run by node for `crease.js sim ...`),
# crease.wasm and crease.data (fonts and sounds, at /assets in the program's file system).
# The page itself (web/index.html and its scripts) is copied beside them by make web.
function(crease_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    "SHELL:-s ENVIRONMENT=web,node"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=134217728"
    "SHELL:-s MAXIMUM_MEMORY=2147483648"
    "SHELL:-s TOTAL_STACK=1048576"
    "SHELL:-s EXIT_RUNTIME=1"
    "SHELL:-s FORCE_FILESYSTEM=1"
    "SHELL:-s FETCH=1"
    "SHELL:-s INVOKE_RUN=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS','ccall']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_crease_back_key','_crease_page_hidden','_crease_page_shown','_crease_saves_written','_crease_find_button','_crease_heap_in_use']"
    # SDL 2.26 calls these without asking for them.
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:-s MIN_WEBGL_VERSION=1"
    "SHELL:-s MAX_WEBGL_VERSION=2"
    -lidbfs.js
    "SHELL:--extern-pre-js ${CMAKE_SOURCE_DIR}/web/node-pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/fonts@/assets/fonts"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/Sounds@/assets/Sounds")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node-pre.js"
    "${CMAKE_SOURCE_DIR}/web/library-funcs.json")
endfunction()
