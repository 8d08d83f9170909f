# The libraries of the browser build, made by host/web/build-libraries into
# STONEWATCH_WEB_LIBRARIES, under the names the native build gets from pkg-config.
set(STONEWATCH_WEB_LIBRARIES "" CACHE PATH "Prefix holding the libraries host/web/build-libraries made")
if(NOT EXISTS "${STONEWATCH_WEB_LIBRARIES}/lib/libSDL2.a")
  message(FATAL_ERROR "STONEWATCH_WEB_LIBRARIES must name the prefix host/web/build-libraries filled")
endif()

function(stonewatch_web_library name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${name} INTERFACE ${STONEWATCH_WEB_LIBRARIES}/include ${ARGN})
  foreach(library ${${name}_ARCHIVES})
    target_link_libraries(PkgConfig::${name} INTERFACE ${STONEWATCH_WEB_LIBRARIES}/lib/lib${library}.a)
  endforeach()
endfunction()

# Dependents after what they use.
set(SDL2_ARCHIVES SDL2_ttf freetype SDL2_image SDL2_mixer SDL2)
set(EXPAT_ARCHIVES expat)
set(SQLITE3_ARCHIVES sqlite3)
set(ZLIB_ARCHIVES z)
stonewatch_web_library(SDL2 ${STONEWATCH_WEB_LIBRARIES}/include/SDL2)
stonewatch_web_library(EXPAT)
stonewatch_web_library(SQLITE3)
stonewatch_web_library(ZLIB)

# Emscripten ignores exceptions unless asked, and the start-up's error path throws.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
set(STONEWATCH_WEB_PAGE ${CMAKE_BINARY_DIR}/page)
