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
