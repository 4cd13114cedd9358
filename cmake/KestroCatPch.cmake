# Precompiled headers shared by the project's targets. A few donor targets each build one
# precompiled header; every library, program and test executable reuses one of them, so the
# standard library, fmt, nlohmann/json and gtest are parsed a handful of times per build
# instead of once per source file.
#
#   kc_use_pch(<target> <kind>)
#     core  the standard library and fmt/core.h: code that reads no JSON
#     json  core and nlohmann/json.hpp: code where most files read or write JSON
#     test  core and gtest: the test executables (most test files read no JSON, and only a few
#           use gmock, so neither is in it)
#
# KESTROCAT_PCH=OFF builds without them (every file then has to include what it uses, which
# the precompiled headers would hide: build with it off now and then). With ccache, a source
# file that uses a precompiled header is cached only when ccache is told to accept them, which
# the launcher set in the top-level CMakeLists.txt does.
option(KESTROCAT_PCH "Build with precompiled headers" ON)

set(_kc_pch_std
  <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <set> <stdexcept> <string> <string_view> <unordered_map>
  <utility> <variant> <vector>)
set(_kc_pch_core ${_kc_pch_std} <fmt/core.h>)
set(_kc_pch_json ${_kc_pch_core} <nlohmann/json.hpp>)
set(_kc_pch_test ${_kc_pch_core} <gtest/gtest.h>)

# The libraries whose compile definitions reach the precompiled headers (FMT_SHARED,
# GTEST_HAS_PTHREAD): a donor links them so its header matches every user's flags.
set(_kc_pch_core_libs fmt::fmt)
set(_kc_pch_json_libs fmt::fmt nlohmann_json::nlohmann_json)
set(_kc_pch_test_libs fmt::fmt GTest::gtest)

function(_kc_pch_donor kind)
  set(donor kc_pch_${kind})
  if(TARGET ${donor})
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/kc_pch/${kind}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "// Compiles the ${kind} precompiled header; nothing else.\n")
  endif()
  add_library(${donor} OBJECT "${source}")
  # The same flags as its users: a warning switch such as -Wpedantic changes predefined
  # macros, and GCC refuses a precompiled header built without it.
  target_link_libraries(${donor} PRIVATE ${_kc_pch_${kind}_libs} kc_warnings)
  target_precompile_headers(${donor} PRIVATE ${_kc_pch_${kind}})
endfunction()

function(kc_use_pch target kind)
  if(NOT KESTROCAT_PCH)
    return()
  endif()
  if(NOT DEFINED _kc_pch_${kind})
    message(FATAL_ERROR "kc_use_pch: unknown kind '${kind}' (core, json or test)")
  endif()
  _kc_pch_donor(${kind})
  target_precompile_headers(${target} REUSE_FROM kc_pch_${kind})
endfunction()
