# The interpreter: Lua 5.4 from Debian's lua5.4 source package, unpacked once into
# CADRELLE_LUA_CACHE by tools/fetch-lua and compiled here as C++ (script errors then
# unwind the host's frames with destructors run), with lua_profile.h read at the end
# of luaconf.h. Every program and test links the library `cadrelle_lua`, which also
# holds filled_string.cpp, the one piece of the project that uses the interpreter's own
# structures (so the sources must be the release it was written for); the script is
# compiled by `cadrelle_luac` of the same build.
set(CADRELLE_LUA_CACHE ${PROJECT_SOURCE_DIR}/.cache CACHE PATH
    "Folder holding the unpacked lua5.4 source package")
# The interpreter's own sources; the layer test reads its header names here.
set(lua_upstream ${CADRELLE_LUA_CACHE}/lua5.4/src)
if(NOT EXISTS ${lua_upstream}/lua.h)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/fetch-lua ${CADRELLE_LUA_CACHE}
                  RESULT_VARIABLE fetch_status)
  if(NOT fetch_status EQUAL 0)
    message(FATAL_ERROR "Could not fetch the lua5.4 source package")
  endif()
endif()

# The release of the sources, as lua.h names it: MAJOR.MINOR.RELEASE, each a quoted or
# plain number.
file(STRINGS ${lua_upstream}/lua.h version_lines
     REGEX "^#define[ \t]+LUA_VERSION_(MAJOR|MINOR|RELEASE)(_N)?[ \t]+\"?[0-9]+\"?[ \t]*$")
set(lua_release_parts "")
foreach(part MAJOR MINOR RELEASE)
  foreach(line IN LISTS version_lines)
    if(line MATCHES "LUA_VERSION_${part}(_N)?[ \t]+\"?([0-9]+)")
      list(APPEND lua_release_parts ${CMAKE_MATCH_2})
      break()
    endif()
  endforeach()
endforeach()
list(JOIN lua_release_parts "." lua_release)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lua_upstream}/lua.h)

# filled_string.cpp makes a string through the interpreter's own structures, whose
# layout changes between releases (5.4.6 changed the stack's top), so it is built only
# with the release it was written for.
set(filled_string_release 5.4.4)
if(NOT lua_release STREQUAL filled_string_release)
  message(FATAL_ERROR
    "The Lua sources in ${CADRELLE_LUA_CACHE}/lua5.4 are release '${lua_release}', but "
    "cmake/lua/filled_string.cpp uses the interpreter's own structures as release "
    "${filled_string_release} lays them out. Configure with Lua ${filled_string_release} "
    "(-DCADRELLE_LUA_CACHE=DIR, a folder holding lua5.4/ of that release), or check "
    "filled_string.cpp against lstate.h, lstring.h and lgc.h of release ${lua_release} "
    "and name that release as filled_string_release in cmake/lua/lua.cmake.")
endif()

# The sources are copied beside a luaconf.h that ends by reading lua_profile.h.
set(lua_dir ${PROJECT_BINARY_DIR}/lua)
file(GLOB lua_files RELATIVE ${lua_upstream} ${lua_upstream}/*.c ${lua_upstream}/*.h
     ${lua_upstream}/*.hpp)
list(REMOVE_ITEM lua_files luaconf.h)
foreach(file IN LISTS lua_files)
  configure_file(${lua_upstream}/${file} ${lua_dir}/${file} COPYONLY)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/lua_profile.h ${lua_dir}/lua_profile.h COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lua_upstream}/luaconf.h)
file(READ ${lua_upstream}/luaconf.h luaconf)
string(APPEND luaconf "\n#include \"lua_profile.h\"\n")
set(written "")
if(EXISTS ${lua_dir}/luaconf.h)
  file(READ ${lua_dir}/luaconf.h written)
endif()
if(NOT written STREQUAL luaconf)
  file(WRITE ${lua_dir}/luaconf.h "${luaconf}")
endif()
# Debian's luaconf.h names the multiarch folder for its module paths, unused here.
file(CONFIGURE OUTPUT ${lua_dir}/lua5.4-deb-multiarch.h
     CONTENT "#define DEB_HOST_MULTIARCH \"${CMAKE_LIBRARY_ARCHITECTURE}\"\n")

set(lua_core lapi lcode lctype ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser
    lstate lstring ltable ltm lundump lvm lzio lauxlib)
list(TRANSFORM lua_core PREPEND ${lua_dir}/)
list(TRANSFORM lua_core APPEND .c)
set_source_files_properties(${lua_core} ${lua_dir}/luac.c PROPERTIES LANGUAGE CXX)

add_library(cadrelle_lua STATIC ${lua_core} ${CMAKE_CURRENT_LIST_DIR}/filled_string.cpp)
# C++17: the interpreter's C sources mix enumerations in arithmetic, which C++20 deprecates.
set_target_properties(cadrelle_lua PROPERTIES CXX_STANDARD 17)
target_include_directories(cadrelle_lua SYSTEM PUBLIC ${lua_dir})
target_compile_definitions(cadrelle_lua PUBLIC LUA_COMPAT_5_3)
target_link_libraries(cadrelle_lua PUBLIC m)

# A cross build compiles the script with the luac of a native build: the bytecode is
# the same where both have 64-bit integers and pointers.
if(CMAKE_CROSSCOMPILING)
  set(CADRELLE_HOST_LUAC "" CACHE FILEPATH "cadrelle_luac of a native build")
  if(NOT EXISTS "${CADRELLE_HOST_LUAC}")
    message(FATAL_ERROR "A cross build needs CADRELLE_HOST_LUAC, the luac of a native build")
  endif()
  add_executable(cadrelle_luac IMPORTED)
  set_target_properties(cadrelle_luac PROPERTIES IMPORTED_LOCATION ${CADRELLE_HOST_LUAC})
else()
  add_executable(cadrelle_luac ${lua_dir}/luac.c)
  set_target_properties(cadrelle_luac PROPERTIES CXX_STANDARD 17)
  target_link_libraries(cadrelle_luac PRIVATE cadrelle_lua)
endif()
