# The Windows build (the `windows` preset, cmake/mingw-w64.cmake): the game
# on its Win32 host, the studio, and the download made from them with the
# native build's data directory (`make windows`): an NSIS installer and a
# zip to unzip and play.
enable_language(RC)
set(ZK_WINDOWS ${CMAKE_SOURCE_DIR}/packaging/windows)

zk_sources(win32_sources src/hosts/win32)
add_library(zk_host_win32 STATIC ${win32_sources})
target_link_libraries(zk_host_win32 PUBLIC zk_host_support PRIVATE user32 gdi32 winmm shell32 ole32)

# The icon, made from the studio's desktop icons in the native build.
set(ZK_ICON ${CMAKE_BINARY_DIR}/zurbalikondera.ico)
set(icon_pngs)
foreach(size 16 32 48 64 128 256)
  list(APPEND icon_pngs ${ZK_NATIVE_BUILD}/icons/${size}x${size}/apps/zurbalikondera.png)
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${ZK_ICON}
                   COMMAND Python3::Interpreter ${ZK_WINDOWS}/make_icon.py ${ZK_ICON} ${icon_pngs}
                   DEPENDS ${ZK_WINDOWS}/make_icon.py ${icon_pngs}
                   COMMENT "Making the Windows icon")
file(WRITE ${CMAKE_BINARY_DIR}/zurbalikondera.rc "1 ICON \"${ZK_ICON}\"\n")
set_source_files_properties(${CMAKE_BINARY_DIR}/zurbalikondera.rc PROPERTIES OBJECT_DEPENDS ${ZK_ICON})

# A window program (no console of its own); one started from a console
# writes to it (app/windows/main.cpp).
add_executable(zurbalikondera WIN32 app/windows/main.cpp ${CMAKE_BINARY_DIR}/zurbalikondera.rc)
target_link_libraries(zurbalikondera PRIVATE zk_app zk_host_win32)

# The studio's own generated files go into this build, never the native one.
set(ZK_GENERATED ${CMAKE_BINARY_DIR}/generated)
add_subdirectory(studio)

# The data directory beside the program, where it looks first.
add_custom_target(zk_windows_data ALL
                  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZK_DATA_OUTPUT} ${CMAKE_BINARY_DIR}/data
                  COMMENT "Copying the native build's data directory beside the program")
