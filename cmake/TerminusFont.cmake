# The Terminus font the game's own font is built from: its 8x16 code page 850
# bitmap font, as Debian's xfonts-terminus-dos installs it (a build-dependency
# that installs nothing but fonts). ZK_FONT_SOURCE may name a copy instead.
set(ZK_FONT_PACKAGE xfonts-terminus-dos)
set(ZK_FONT_FILE /usr/share/fonts/X11/misc/ter-u16n_ibm850.pcf.gz)
set(ZK_FONT_SOURCE "" CACHE FILEPATH
    "Terminus's 8x16 code page 850 font (PCF); empty: ${ZK_FONT_FILE} from ${ZK_FONT_PACKAGE}")

if(NOT ZK_FONT_SOURCE)
  if(NOT EXISTS ${ZK_FONT_FILE})
    message(FATAL_ERROR "The game's font is built from ${ZK_FONT_FILE}, which is missing: "
            "install the ${ZK_FONT_PACKAGE} package (apt-get install ${ZK_FONT_PACKAGE}), "
            "or name a copy with -DZK_FONT_SOURCE=/path/to/ter-u16n_ibm850.pcf.gz")
  endif()
  set(ZK_FONT_SOURCE ${ZK_FONT_FILE})
elseif(NOT EXISTS ${ZK_FONT_SOURCE})
  message(FATAL_ERROR "ZK_FONT_SOURCE names ${ZK_FONT_SOURCE}, which does not exist")
endif()
