# Unity builds: the source files of one folder are compiled a few at a time as one translation
# unit, so the project headers they share are parsed, and the templates they instantiate are
# generated and optimised, once per group instead of once per file.
#
#   kc_use_unity(<target>)
#     groups the target's .cpp files by folder, KESTROCAT_UNITY_BATCH files a group in name
#     order. A file added to a folder only reshuffles that folder's groups.
#
# What this asks of the code: the files of one folder must not define the same name with
# internal linkage (a helper in an anonymous namespace, a static function, a file-scope
# constant) and must not leave a macro or a file-scope using-directive behind that changes
# the next file. Name such helpers after what they do in that file, or put them in a
# namespace of the file's own. A file that cannot share (it defines a macro before its
# includes, say) keeps its own translation unit with
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# in its folder's CMakeLists.txt.
#
# KESTROCAT_UNITY=OFF compiles every file on its own (a clash the grouping hides, such as a
# file that forgot an include another file of its group made, shows there: build with it off
# now and then, as with KESTROCAT_PCH=OFF).
option(KESTROCAT_UNITY "Compile each folder's source files in groups (unity build)" ON)
set(KESTROCAT_UNITY_BATCH 8 CACHE STRING "Source files of one folder compiled together")

function(kc_use_unity target)
  if(NOT KESTROCAT_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_source_dir ${target} SOURCE_DIR)
  set(absolute "")
  foreach(src ${sources})
    if(src MATCHES "\\.cpp$")
      get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${target_source_dir}")
      list(APPEND absolute "${path}")
    endif()
  endforeach()
  list(SORT absolute)
  set(folders "")
  foreach(path ${absolute})
    get_filename_component(folder "${path}" DIRECTORY)
    file(RELATIVE_PATH relative "${KESTROCAT_SOURCE_ROOT}" "${folder}")
    string(MAKE_C_IDENTIFIER "${relative}" key)
    if(NOT DEFINED _count_${key})
      set(_count_${key} 0)
      list(APPEND folders ${key})
    endif()
    math(EXPR batch "${_count_${key}} / ${KESTROCAT_UNITY_BATCH}")
    math(EXPR _count_${key} "${_count_${key}} + 1")
    set_source_files_properties("${path}" TARGET_DIRECTORY ${target}
      PROPERTIES UNITY_GROUP "${key}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes an included .cpp for a header and warns when a class there derives from one in an
  # anonymous namespace (every TEST_F of a fixture kept local to its file); in a group the file
  # is still the only one that sees that fixture.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
