# cmake -DSOURCE_DIR=... -DLUA_DIR=... -P check_layers.cmake: fails when an include points
# up or sideways, or when a file outside cmake/lua includes one of the interpreter's own
# headers (every header in LUA_DIR, its source folder, but the public lua.h, lualib.h,
# lauxlib.h and luaconf.h). Layers, lowest first: platform and the interpreter
# (cmake/lua) <- lib/glue <- lib/console <- lib/util, lib/file, lib/strings <- host. A
# folder may include itself and what its rule allows.
cmake_minimum_required(VERSION 3.25)
set(allowed_platform "platform")
set(allowed_glue "platform|cmake/lua|lib/glue")
set(allowed_console "platform|cmake/lua|lib/glue|lib/console")
set(allowed_util "platform|cmake/lua|lib/glue|lib/console|lib/util")
set(allowed_file "platform|cmake/lua|lib/glue|lib/console|lib/file")
set(allowed_strings "platform|cmake/lua|lib/glue|lib/strings")

set(faults "")
foreach(folder platform lib/glue lib/console lib/util lib/file lib/strings)
  get_filename_component(layer ${folder} NAME)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" target "${line}")
      if(NOT target MATCHES "^(${allowed_${layer}})/")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        string(APPEND faults "${shown} includes ${target}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# The interpreter's own headers, by name.
file(GLOB internal_headers RELATIVE ${LUA_DIR} ${LUA_DIR}/*.h)
list(REMOVE_ITEM internal_headers lua.h lualib.h lauxlib.h luaconf.h)
if(NOT internal_headers)
  message(FATAL_ERROR "No interpreter headers in LUA_DIR (${LUA_DIR})")
endif()
# Every source of the project: the folders at the top but hidden ones, build trees and
# packages made.
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(top ${tops})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${top} OR top MATCHES "^(\\.|build|dist$)"
     OR EXISTS ${SOURCE_DIR}/${top}/CMakeCache.txt)
    continue()
  endif()
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.hpp ${SOURCE_DIR}/${top}/*.c
       ${SOURCE_DIR}/${top}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    if(shown MATCHES "^cmake/lua/")
      continue()
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" target "${line}")
      if(target IN_LIST internal_headers)
        string(APPEND faults "${shown} includes the interpreter's own ${target}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()
