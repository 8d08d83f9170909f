# A window loads the system's GL and EGL libraries and Mesa's driver, and SDL unloads them again
# at its end. LeakSanitizer then finds what they hold from their start as leaks, in code it can
# no longer name: a suppression cannot match a library that is gone, and the memory is theirs,
# not ours. Sanitized test programs therefore keep them loaded for the whole process
# (tests/support/KeepGraphicsLoaded.cpp), so that memory stays reachable. Only the graphics
# libraries are kept: every other leak still fails the run.
#
# Sets STONEWATCH_GRAPHICS_LIBRARIES to the ":"-separated files found, maybe none, and
# defines stonewatch_keep_graphics_loaded(target).
set(arch_dir /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
file(GLOB graphics_libraries
     ${arch_dir}/libGL.so.1 ${arch_dir}/libEGL.so.1 ${arch_dir}/libGLX_mesa.so.0 ${arch_dir}/libEGL_mesa.so.0
     ${arch_dir}/dri/swrast_dri.so ${arch_dir}/libgallium-*.so)
list(JOIN graphics_libraries ":" STONEWATCH_GRAPHICS_LIBRARIES)

# Gives a sanitized program the code that keeps them loaded.
function(stonewatch_keep_graphics_loaded target)
  if(NOT STONEWATCH_SANITIZE)
    return()
  endif()
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/KeepGraphicsLoaded.cpp)
  target_compile_definitions(${target} PRIVATE STONEWATCH_GRAPHICS_LIBRARIES="${STONEWATCH_GRAPHICS_LIBRARIES}")
  target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
endfunction()
