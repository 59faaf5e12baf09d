# The browser build's libraries: the Debian sources of the desktop's ones,
# compiled with emscripten into SPOKES_WEB_PREFIX by scripts/web-deps. They
# get the desktop's target names so every module links them unchanged.
set(SPOKES_WEB_PREFIX "${PROJECT_SOURCE_DIR}/.cache/web/prefix"
    CACHE PATH "Libraries built for the browser by scripts/web-deps")
if(NOT EXISTS "${SPOKES_WEB_PREFIX}/lib/libcrypto.a")
  message(FATAL_ERROR "No browser libraries in ${SPOKES_WEB_PREFIX}: run scripts/web-deps")
endif()
set(web_lib "${SPOKES_WEB_PREFIX}/lib")
set(web_include "${SPOKES_WEB_PREFIX}/include")

function(web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;OPTIONS;LINK_OPTIONS" ${ARGN})
  set(paths)
  foreach(l IN LISTS W_LIBS)
    list(APPEND paths "${web_lib}/lib${l}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}")
  if(W_OPTIONS)
    set_property(TARGET ${name} PROPERTY INTERFACE_COMPILE_OPTIONS ${W_OPTIONS})
  endif()
  if(W_LINK_OPTIONS)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_OPTIONS ${W_LINK_OPTIONS})
  endif()
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}")
web_library(OpenSSL::Crypto LIBS crypto INCLUDES "${web_include}")
web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES "${web_include}")
web_library(ZLIB::ZLIB LIBS z INCLUDES "${web_include}")
web_library(PkgConfig::PUGIXML LIBS pugixml INCLUDES "${web_include}")
web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath
            INCLUDES "${web_include}/bullet")
web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES "${web_include}/SDL2")
web_library(PkgConfig::STB LIBS stb INCLUDES "${web_include}/stb")
# WebGL 2 stands in for the desktop's OpenGL loader.
web_library(PkgConfig::EPOXY OPTIONS -DSPOKES_GLES=1 LINK_OPTIONS -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2)
set(PUGIXML_FOUND TRUE)
# Every module's precompiled header (cmake/Spokes.cmake) reads the JSON one.
target_include_directories(spokes_options SYSTEM INTERFACE "${web_include}")
