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

# --- The download -------------------------------------------------------------
# One folder, staged here, is both the portable zip (unzip and play) and what
# the NSIS installer installs: the two programs, the data, the licences and a
# README. Named after the project's version.
set(ZK_DOWNLOAD zurbalikondera-${PROJECT_VERSION}-win64)
set(ZK_STAGE ${CMAKE_BINARY_DIR}/download/${ZK_DOWNLOAD})
set(ZK_ZIP ${CMAKE_BINARY_DIR}/${ZK_DOWNLOAD}.zip)
set(ZK_SETUP ${CMAKE_BINARY_DIR}/${ZK_DOWNLOAD}-setup.exe)
find_program(ZK_MAKENSIS makensis REQUIRED)
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${ZK_DATA_OUTPUT}/*)
set(stage_sources ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/LICENSES/OFL-1.1-Terminus.txt
                  ${ZK_WINDOWS}/README.txt)
add_custom_command(
  OUTPUT ${ZK_STAGE}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZK_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZK_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zurbalikondera> $<TARGET_FILE:zk_studio> ${ZK_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${ZK_STAGE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSES/OFL-1.1-Terminus.txt
          ${ZK_WINDOWS}/README.txt ${ZK_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZK_DATA_OUTPUT} ${ZK_STAGE}/data
  COMMAND ${CMAKE_COMMAND} -E touch ${ZK_STAGE}.stamp
  DEPENDS zurbalikondera zk_studio ${stage_sources} ${data_files}
  COMMENT "Staging the Windows download in ${ZK_STAGE}")

add_custom_command(
  OUTPUT ${ZK_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ZK_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/download
          ${CMAKE_COMMAND} -E tar cf ${ZK_ZIP} --format=zip ${ZK_DOWNLOAD}
  DEPENDS ${ZK_STAGE}.stamp
  COMMENT "Zipping ${ZK_DOWNLOAD}.zip")

# The Windows file version has four numbers.
set(file_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    string(APPEND file_version .0)
  else()
    string(APPEND file_version .${PROJECT_VERSION_${part}})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${ZK_SETUP}
  COMMAND ${ZK_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
          -DFILE_VERSION=${file_version} -DSTAGE=${ZK_STAGE} -DICON=${ZK_ICON}
          -DOUTFILE=${ZK_SETUP} ${ZK_WINDOWS}/zurbalikondera.nsi
  DEPENDS ${ZK_STAGE}.stamp ${ZK_ICON} ${ZK_WINDOWS}/zurbalikondera.nsi
  COMMENT "Building ${ZK_DOWNLOAD}-setup.exe with NSIS")
add_custom_target(zk_windows_download ALL DEPENDS ${ZK_ZIP} ${ZK_SETUP})
