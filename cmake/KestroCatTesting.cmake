find_package(GTest REQUIRED)
include(GoogleTest)

# kc_add_gtest(<name> DIRS <dir>... | SOURCES <file>... DEPS <lib>...)
# One executable per test folder; every TEST runs in its own process, because the
# framework's singletons live for the whole process.
function(kc_add_gtest name)
  cmake_parse_arguments(ARG "" "" "DIRS;SOURCES;DEPS" ${ARGN})
  set(sources ${ARG_SOURCES})
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main kc_warnings)
  target_include_directories(${name} PRIVATE "${KESTROCAT_SOURCE_ROOT}")
  target_compile_definitions(${name} PRIVATE KESTROCAT_SOURCE_ROOT="${KESTROCAT_SOURCE_ROOT}")
  kc_use_pch(${name} test)
  kc_use_unity(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "KESTROCAT_SOURCE_ROOT=${KESTROCAT_SOURCE_ROOT}")
endfunction()
