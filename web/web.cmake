# The browser build's own targets, included by the top CMakeLists.txt when
# it is configured with Emscripten's toolchain (the `web` preset). They link
# the same libraries as the native program.

# What the browser downloads is built for size, the libraries under it too
# (the node build shares them).
foreach(target zk_machine zk_host_support zk_host_headless zk_game zk_app)
  target_compile_options(${target} PRIVATE -Oz -flto)
endforeach()

# Under node: the program's headless runs, its scripts, traces, recordings
# and WAV files through node's own file system.
add_executable(zk_node web/node_main.cpp)
target_link_libraries(zk_node PRIVATE zk_app)
# Compiled at once from the file: node's fetch cannot read a path.
target_link_options(zk_node PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
  -sWASM_ASYNC_COMPILATION=0)

# The page: the web host and the shell page's files. emcc writes the
# program into program/, which then holds the whole built web game (the
# program, the page, its service worker and manifest, the icons): what the
# package installs for the studio, which writes a site from it with any
# staff's data. The page loads the data itself (the studio's data package)
# into the program's file system before the program starts.
set(ZK_PROGRAM ${CMAKE_BINARY_DIR}/program)
zk_sources(web_sources src/hosts/web)
add_executable(zurbalikondera web/page_main.cpp ${web_sources})
target_link_libraries(zurbalikondera PRIVATE zk_app)
target_compile_options(zurbalikondera PRIVATE -Oz -flto)
set_target_properties(zurbalikondera PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZK_PROGRAM})
target_link_options(zurbalikondera PRIVATE
  -Oz -flto -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lhtml5.js
  -sEXPORTED_FUNCTIONS=_main,_zkTextOnScreen,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=callMain,stringToUTF8,lengthBytesUTF8
  -sFORCE_FILESYSTEM=1)

# The page itself is written by hand (emcc's own page goes through a
# minifier Debian lacks); the icons are the studio's.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
set(program_page_files)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  list(APPEND program_page_files ${ZK_PROGRAM}/${name})
endforeach()
set(icon_commands)
foreach(size 32 128 256)
  list(APPEND program_page_files ${ZK_PROGRAM}/icon-${size}.png)
  list(APPEND icon_commands COMMAND ${CMAKE_COMMAND} -E copy
       ${ZK_NATIVE_BUILD}/icons/${size}x${size}/apps/zurbalikondera.png ${ZK_PROGRAM}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${program_page_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZK_PROGRAM}
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${ZK_PROGRAM}
  ${icon_commands}
  DEPENDS ${page_files}
  COMMENT "Putting the page and its icons beside the program")
add_custom_target(zk_web_game ALL DEPENDS ${program_page_files} zurbalikondera)

# The game's own site, written by the native studio from the game's staff
# file as a school's is: build-web/site/ and the single file that plays from
# a disk, build-web/zurbalikondera.html.
set(ZK_SITE ${CMAKE_BINARY_DIR}/site)
set(ZK_SINGLE_FILE ${CMAKE_BINARY_DIR}/zurbalikondera.html)
set(ZK_STUDIO ${ZK_NATIVE_BUILD}/studio/zurbalikondera-studio)
set(ZK_STAFF_FILE ${CMAKE_SOURCE_DIR}/data/plantilla.txt)
set(site_files)
foreach(name index.html sw.js manifest.webmanifest icon-32.png icon-128.png icon-256.png
             zurbalikondera.js zurbalikondera.wasm zurbalikondera.data)
  list(APPEND site_files ${ZK_SITE}/${name})
endforeach()
add_custom_command(OUTPUT ${site_files} ${ZK_SINGLE_FILE}
  COMMAND ${ZK_STUDIO} --staff ${ZK_STAFF_FILE} --web ${CMAKE_BINARY_DIR} --web-game ${ZK_PROGRAM}
  DEPENDS ${page_files} zurbalikondera ${ZK_STUDIO} ${ZK_STAFF_FILE}
  COMMENT "Writing the game's site, its offline cache and the single-file game")
add_custom_target(zk_page ALL DEPENDS ${site_files} ${ZK_SINGLE_FILE})
# After the program's folder is whole (its files belong to zk_web_game alone).
add_dependencies(zk_page zk_web_game)

# Smaller over the wire. The page needs no more than emmalloc. Asyncify
# instruments every function that an indirect call or a call inside a
# try could lead to a sleep from, which is nearly all of them; the standard
# library code of asyncify_remove.txt is left as it is, since only the
# game's own code leads to the nap. With Asyncify's assertions a sleep
# through an uninstrumented function traps at once instead of resuming
# wrongly. The program is linked with its function names so that
# asyncify_check.js can refuse a list that reaches the game's code; it then
# drops them.
find_program(ZK_NODE NAMES node nodejs REQUIRED)
set(ZK_ASYNCIFY_REMOVE ${CMAKE_SOURCE_DIR}/web/asyncify_remove.txt)
target_link_options(zurbalikondera PRIVATE -sMALLOC=emmalloc
  -sASYNCIFY_REMOVE=@${ZK_ASYNCIFY_REMOVE} -sBINARYEN_EXTRA_PASSES=--pass-arg=asyncify-asserts
  --profiling-funcs)
set_property(TARGET zurbalikondera APPEND PROPERTY LINK_DEPENDS ${ZK_ASYNCIFY_REMOVE})
add_custom_command(TARGET zurbalikondera POST_BUILD
  COMMAND ${ZK_NODE} ${CMAKE_SOURCE_DIR}/web/asyncify_check.js ${ZK_PROGRAM}/zurbalikondera.wasm
          ${ZK_ASYNCIFY_REMOVE}
  COMMENT "Checking what Asyncify leaves uninstrumented")
