# Helpers that turn the folder layout into targets, so adding a source file never
# needs an edit here. A folder without sources yet makes no target.

# kv_library(<target> <folder> <dependencies...>)
function(kv_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.c)
  set(deps ${ARGN})
  set(existing "")
  foreach(dep IN LISTS deps)
    if(NOT dep MATCHES "^kv_" OR TARGET ${dep})
      list(APPEND existing ${dep})
    elseif(DEFINED KV_ALIAS_${dep})
      list(APPEND existing ${KV_ALIAS_${dep}})
    endif()
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${existing})
    kv_precompile_std(${target})
    if(KV_LIBRARY_UNITY_BATCH GREATER 1)
      set_target_properties(${target} PROPERTIES
        UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${KV_LIBRARY_UNITY_BATCH})
    endif()
  else()
    # An empty folder stands for its dependencies until its first file lands.
    set(KV_ALIAS_${target} ${existing} PARENT_SCOPE)
  endif()
endfunction()

# kv_link(<target> <kv libraries...>): links the libraries that exist (or what an
# empty one stands for).
function(kv_link target)
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib})
      target_link_libraries(${target} PRIVATE ${lib})
    elseif(DEFINED KV_ALIAS_${lib})
      target_link_libraries(${target} PRIVATE ${KV_ALIAS_${lib}})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# The standard headers that nearly every file reaches through the widely included window,
# draw-list and string headers: parsing them was most of a file's compile time in the
# sanitizer tree (about 15 of 21 s for a typical UI file). With KV_PRECOMPILED_HEADERS
# they are compiled once into kv_std_pch, which every library, tool, fuzz target and
# benchmark reuses; the test programs share their own (tests/CMakeLists.txt). The
# header is force-included, so a file that forgets a standard include still compiles
# there: the trees without it (release, tsan, gcc) catch that.
set(KV_STD_PCH_HEADERS <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstring>
    <deque> <functional> <limits> <map> <memory> <optional> <set> <string> <string_view>
    <unordered_map> <utility> <vector>)

# kv_precompile_std(<target>): the target reuses the shared standard-header PCH. Its
# compile flags and definitions must be those of kv_std_pch (the libraries' own:
# the project's options and SDL's _REENTRANT); clang refuses a mismatched one.
function(kv_precompile_std target)
  if(NOT KV_PRECOMPILED_HEADERS)
    return()
  endif()
  if(NOT TARGET kv_std_pch)
    set(anchor ${PROJECT_BINARY_DIR}/kv_std_pch.cpp)
    if(NOT EXISTS ${anchor})
      file(WRITE ${anchor} "// The anchor of the shared standard-header PCH.\n")
    endif()
    add_library(kv_std_pch STATIC ${anchor})
    target_link_libraries(kv_std_pch PRIVATE PkgConfig::SDL2)
    target_precompile_headers(kv_std_pch PRIVATE ${KV_STD_PCH_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM kv_std_pch)
endfunction()
