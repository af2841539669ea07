; The Windows installer (windows.cmake runs makensis on it): the game for
; the user alone, with no administrator rights, in
; %LOCALAPPDATA%\Programs\Zurbalikondera; a Start-menu entry with the game's
; icon, an uninstaller with its own entry and its line in Settings' "Apps".
; windows.cmake defines VERSION (the project's) and FILE_VERSION (its four
; numbers), STAGE (the folder the zip holds too), ICON and OUTFILE.
; A 64-bit installer for the 64-bit game (and Wine without its 32-bit half
; runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define GAME "¿Zurbalikondera?"
; A file name cannot hold "?".
!define FOLDER "Zurbalikondera"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${FOLDER}"

Name "${GAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${FOLDER}"
; A second install goes where the first went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${GAME} ${VERSION}"

!include "MUI2.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

; The licences are read, not agreed to: the GPL asks no consent to play.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_TOP "$(GameLicenceTop)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceBottom)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_TOP "$(FontLicenceTop)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceBottom)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\OFL-1.1-Terminus.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\zurbalikondera.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the system's language when it is one of these.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Spanish"

LangString GameLicenceTop ${LANG_ENGLISH} "${GAME} is free software under the GNU General Public License, version 3 or later:"
LangString GameLicenceTop ${LANG_SPANISH} "${GAME} es software libre bajo la Licencia Pública General de GNU, versión 3 o posterior:"
LangString FontLicenceTop ${LANG_ENGLISH} "The game's font is built from Terminus Font (© 2010 Dimitar Toshkov Zhekov), under the SIL Open Font License 1.1:"
LangString FontLicenceTop ${LANG_SPANISH} "La letra del juego se hace con Terminus Font (© 2010 Dimitar Toshkov Zhekov), bajo la SIL Open Font License 1.1:"
LangString LicenceBottom ${LANG_ENGLISH} "Both texts are installed beside the game."
LangString LicenceBottom ${LANG_SPANISH} "Los dos textos se instalan junto al juego."
LangString UninstallEntry ${LANG_ENGLISH} "Uninstall ${FOLDER}"
LangString UninstallEntry ${LANG_SPANISH} "Desinstalar ${FOLDER}"

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${GAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${GAME} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "© 2026 The Zurbalikondera developers, GPL-3.0-or-later"

Section
    SetOutPath "$INSTDIR"
    File "${STAGE}\zurbalikondera.exe"
    File "${STAGE}\zurbalikondera-studio.exe"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\OFL-1.1-Terminus.txt"
    File "${STAGE}\README.txt"
    File /r "${STAGE}\data"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut starts the game in its own folder.
    CreateDirectory "$SMPROGRAMS\${FOLDER}"
    CreateShortCut "$SMPROGRAMS\${FOLDER}\${FOLDER}.lnk" "$INSTDIR\zurbalikondera.exe" "" \
        "$INSTDIR\zurbalikondera.exe" 0
    CreateShortCut "$SMPROGRAMS\${FOLDER}\$(UninstallEntry).lnk" "$INSTDIR\uninstall.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${GAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zurbalikondera.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Zurbalikondera developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://zurbalikondera.org"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there goes: the player's own files in the
; folder, if any, stay, and so does the folder then.
Section "Uninstall"
    ; Both entries, whichever language named the uninstaller's.
    Delete "$SMPROGRAMS\${FOLDER}\*.lnk"
    RMDir "$SMPROGRAMS\${FOLDER}"

    Delete "$INSTDIR\zurbalikondera.exe"
    Delete "$INSTDIR\zurbalikondera-studio.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\OFL-1.1-Terminus.txt"
    Delete "$INSTDIR\README.txt"
    RMDir /r "$INSTDIR\data"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
