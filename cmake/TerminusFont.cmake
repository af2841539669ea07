# The Terminus console font the game's own font is built from. Debian ships
# it in console-setup-linux, a package that also sets up the keyboard and the
# console, which a desktop does not want. So unless ZK_FONT_SOURCE names a
# copy, the package is only downloaded (apt-get download needs no root and
# installs nothing) and its one font file taken out into the build tree;
# where the package is installed anyway, its file is used.
set(ZK_FONT_PACKAGE console-setup-linux)
set(ZK_FONT_FILE usr/share/consolefonts/Uni2-Terminus16.psf.gz)
set(ZK_FONT_SOURCE "" CACHE FILEPATH
    "A Terminus 8x16 console font (PSF); empty: taken from the ${ZK_FONT_PACKAGE} package")

if(NOT ZK_FONT_SOURCE AND EXISTS /${ZK_FONT_FILE})
  set(ZK_FONT_SOURCE /${ZK_FONT_FILE})
elseif(NOT ZK_FONT_SOURCE)
  set(font_dir ${CMAKE_BINARY_DIR}/font)
  set(font ${font_dir}/Uni2-Terminus16.psf.gz)
  if(NOT EXISTS ${font})
    file(MAKE_DIRECTORY ${font_dir})
    file(GLOB package ${font_dir}/${ZK_FONT_PACKAGE}_*.deb)
    if(NOT package)
      message(STATUS "Downloading ${ZK_FONT_PACKAGE} for its Terminus font")
      execute_process(COMMAND apt-get download ${ZK_FONT_PACKAGE}
                      WORKING_DIRECTORY ${font_dir} RESULT_VARIABLE failed)
      file(GLOB package ${font_dir}/${ZK_FONT_PACKAGE}_*.deb)
      if(failed OR NOT package)
        message(FATAL_ERROR "Cannot download ${ZK_FONT_PACKAGE} for the font: run "
                "`apt-get update` (as root) and try again, or name the font with "
                "-DZK_FONT_SOURCE=/path/to/Uni2-Terminus16.psf.gz")
      endif()
    endif()
    list(GET package 0 package)
    execute_process(COMMAND dpkg-deb --fsys-tarfile ${package}
                    COMMAND tar -xO ./${ZK_FONT_FILE}
                    OUTPUT_FILE ${font}.part RESULTS_VARIABLE results)
    if(NOT results STREQUAL "0;0")
      message(FATAL_ERROR "Cannot take ${ZK_FONT_FILE} out of ${package}")
    endif()
    file(RENAME ${font}.part ${font})
  endif()
  set(ZK_FONT_SOURCE ${font})
endif()
