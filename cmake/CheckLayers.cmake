# The folders of the program stand in layers: a file includes from its own
# layer and the layers below, never from one above. This reads every include
# line of app/, studio/ and src/ against the table and names each that runs
# upward:
#   cmake -DROOT=<source directory> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.20)

# Top first; a folder as the include lines name it. The hosts stand on what
# they share and on the machine; that the game never includes them the
# compiler holds (src/game/forbidden.h). Two folders of one layer may include
# each other only one way.
set(layers
  "app studio"
  "game"
  "panels"
  "sound"
  "board"
  "images"
  "ui"
  "characters"
  "state"
  "hosts/sdl hosts/web hosts/headless hosts/terminal hosts/win32"
  "hosts/support"
  "machine")

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source directory> -P CheckLayers.cmake")
endif()

# The layer of a folder, 0 at the top; -1 for a folder the table lacks.
function(layer_of folder out)
  set(rank 0)
  foreach(layer ${layers})
    string(REPLACE " " ";" folders "${layer}")
    if(folder IN_LIST folders)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# "hosts/sdl/sdl_host.h" and "src/hosts/sdl/x.cpp" lie in hosts/sdl,
# "ui/pointer.h" in ui.
function(folder_of path out)
  string(REGEX REPLACE "^src/" "" path "${path}")
  if(path MATCHES "^hosts/[^/]+/")
    string(REGEX REPLACE "^(hosts/[^/]+)/.*" "\\1" host "${path}")
    set(${out} ${host} PARENT_SCOPE)
  else()
    string(REGEX REPLACE "/.*" "" first "${path}")
    set(${out} ${first} PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT}
     ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/studio/*.h ${ROOT}/studio/*.cpp
     ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
set(faults "")
set(sideways "")
foreach(source ${sources})
  folder_of(${source} folder)
  layer_of(${folder} rank)
  if(rank EQUAL -1)
    string(APPEND faults "${source}: the folder ${folder} has no layer\n")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${line}")
    folder_of(${header} included)
    layer_of(${included} included_rank)
    if(included_rank EQUAL -1)
      string(APPEND faults "${source} includes \"${header}\": the folder ${included} has no layer\n")
    elseif(included_rank LESS rank)
      string(APPEND faults "${source} includes \"${header}\" from ${included}, a layer above ${folder}\n")
    elseif(included_rank EQUAL rank AND NOT included STREQUAL folder)
      set(way "${folder} -> ${included}")
      if("${included} -> ${folder}" IN_LIST sideways)
        string(APPEND faults "${source} includes \"${header}\": ${included} includes ${folder} too\n")
      endif()
      list(APPEND sideways "${way}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(NOTICE "${faults}")
  message(FATAL_ERROR "includes run against the layers")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every include from the same layer or below")
