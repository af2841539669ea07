# What `cmake --install` puts where, in the standard places under the
# prefix: the program in BINDIR, its data in DATADIR/zurbalikondera, and the
# desktop's files (menu entry, icons, AppStream metainfo, man page, licences)
# under DATAROOTDIR, which stays share/ in the games layout too.
set(ZK_APP_ID org.zurbalikondera.zurbalikondera CACHE STRING "The AppStream and desktop id")
set(ZK_HOMEPAGE https://zurbalikondera.org CACHE STRING "The project's home page")
# The Debian package (debian/) installs its copyright file, changelog and
# lintian overrides itself; other installs carry the same copyright file,
# the changelog, LICENSE and the font's licence.
option(ZK_DEBIAN_PACKAGE "Install for the Debian package" OFF)

set(ZK_INSTALLED_EXE ${CMAKE_INSTALL_FULL_BINDIR}/zurbalikondera)
set(ZK_INSTALLED_DATA ${CMAKE_INSTALL_FULL_DATADIR}/zurbalikondera)
set(ZK_PACKAGING ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/zurbalikondera.desktop.in ${ZK_PACKAGING}/${ZK_APP_ID}.desktop @ONLY)
configure_file(packaging/metainfo.xml.in ${ZK_PACKAGING}/${ZK_APP_ID}.metainfo.xml @ONLY)
foreach(page zurbalikondera zurbalikondera-studio)
  configure_file(packaging/${page}.6.in ${ZK_PACKAGING}/${page}.6 @ONLY)
endforeach()
configure_file(debian/changelog ${ZK_PACKAGING}/changelog COPYONLY)

# Man page and changelog compressed as Debian ships them, the same bytes on
# every build.
foreach(doc zurbalikondera.6 zurbalikondera-studio.6 changelog)
  add_custom_command(OUTPUT ${ZK_PACKAGING}/${doc}.gz
                     COMMAND gzip -9 -n -c ${ZK_PACKAGING}/${doc} > ${ZK_PACKAGING}/${doc}.gz
                     DEPENDS ${ZK_PACKAGING}/${doc})
endforeach()
add_custom_target(zk_packaging ALL
                  DEPENDS ${ZK_PACKAGING}/zurbalikondera.6.gz
                          ${ZK_PACKAGING}/zurbalikondera-studio.6.gz ${ZK_PACKAGING}/changelog.gz)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(share ${CMAKE_INSTALL_DATAROOTDIR})
set(doc ${share}/doc/zurbalikondera)
# The studio as a school runs it: zurbalikondera-studio --staff FILE --out DIR.
install(TARGETS zurbalikondera zk_studio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Its material: the game's own staff file, a complete example to copy, and
# the reference of every field, value and message.
install(FILES data/plantilla.txt DESTINATION ${ZK_STAFF_DOCS}/examples)
install(FILES docs/staff-file.md DESTINATION ${ZK_STAFF_DOCS})
install(DIRECTORY ${ZK_DATA_OUTPUT}/ DESTINATION ${ZK_INSTALL_DATA})
install(FILES ${ZK_PACKAGING}/${ZK_APP_ID}.desktop DESTINATION ${share}/applications)
install(FILES ${ZK_PACKAGING}/${ZK_APP_ID}.metainfo.xml DESTINATION ${share}/metainfo)
install(DIRECTORY ${ZK_ICONS_OUTPUT}/ DESTINATION ${share}/icons/hicolor)
install(FILES ${ZK_PACKAGING}/zurbalikondera.6.gz ${ZK_PACKAGING}/zurbalikondera-studio.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(NOT ZK_DEBIAN_PACKAGE)
  install(FILES debian/copyright ${ZK_PACKAGING}/changelog.gz LICENSE LICENSES/OFL-1.1-Terminus.txt
          DESTINATION ${doc})
endif()
