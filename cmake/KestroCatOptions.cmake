# Compiler warnings and sanitizer switches shared by every target.
add_library(kc_warnings INTERFACE)
target_compile_options(kc_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

set(KESTROCAT_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined or thread")
if(KESTROCAT_SANITIZE)
  add_compile_options(-fsanitize=${KESTROCAT_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${KESTROCAT_SANITIZE})
endif()

# Debug information of the optimised build (RelWithDebInfo, also the tsan preset): line tables
# by default (-g1: function names, files, lines and inlined frames, which is what a backtrace
# in gdb, a sanitizer report or perf shows), without the types and variables that make up most
# of -g's compile and link time. KESTROCAT_DEBUG_INFO=full gives -g for stepping through an
# optimised build; the debug and asan presets always have full information.
set(KESTROCAT_DEBUG_INFO "lines" CACHE STRING "Debug information of RelWithDebInfo builds: lines or full")
set_property(CACHE KESTROCAT_DEBUG_INFO PROPERTY STRINGS lines full)
if(KESTROCAT_DEBUG_INFO STREQUAL "lines")
  # After CMAKE_<LANG>_FLAGS_RELWITHDEBINFO's -g on the command line, so it wins.
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
elseif(NOT KESTROCAT_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "KESTROCAT_DEBUG_INFO must be lines or full, not '${KESTROCAT_DEBUG_INFO}'")
endif()

# lld (installed by scripts/bootstrap) links the many test programs much faster than the
# default linker; KESTROCAT_LLD=OFF, or a machine without it, uses the compiler's default.
option(KESTROCAT_LLD "Link with lld when it is installed" ON)
if(KESTROCAT_LLD)
  find_program(KESTROCAT_LLD_PROGRAM ld.lld)
  if(KESTROCAT_LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

include(KestroCatPch)
include(KestroCatUnity)

# Every source library of the project: globbed sources, its folder's parent on the include path.
# PCH picks its precompiled header (see KestroCatPch.cmake): core unless told json.
# kc_add_library(<target> DIRS <dir>... [EXCLUDE <regex>] [DEPS <lib>...] [PCH core|json])
function(kc_add_library target)
  cmake_parse_arguments(ARG "" "EXCLUDE;PCH" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${KESTROCAT_SOURCE_ROOT}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE kc_warnings)
    if(NOT ARG_PCH)
      set(ARG_PCH core)
    endif()
    kc_use_pch(${target} ${ARG_PCH})
    kc_use_unity(${target})
  else()
    # Header-only until its first source file lands.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${KESTROCAT_SOURCE_ROOT}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Adds every child folder of the current source folder that has a CMakeLists.txt.
macro(kc_add_child_directories)
  file(GLOB _kc_children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(_kc_child ${_kc_children})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_kc_child}/CMakeLists.txt")
      add_subdirectory(${_kc_child})
    endif()
  endforeach()
endmacro()

# Checked contracts (KC_VERIFY, main-thread checks): on in Debug and sanitizer builds unless the
# cache says otherwise; the presets set it explicitly.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR KESTROCAT_SANITIZE)
  set(_kc_verify_default ON)
else()
  set(_kc_verify_default OFF)
endif()
option(KESTROCAT_VERIFY "Compile the KC_VERIFY checks in" ${_kc_verify_default})
if(KESTROCAT_VERIFY)
  add_compile_definitions(KESTROCAT_VERIFY=1)
endif()
