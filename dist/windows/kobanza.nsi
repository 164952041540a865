; The per-user installer: no administrator, the game in %LOCALAPPDATA%\Programs\Kobanza, a
; Start-menu shortcut, an entry under Settings > Apps, and an uninstaller that leaves the
; player's times (%APPDATA%\Kobanza) alone.
;   makensis -DVERSION=1.0.0 -DFILES=<files.nsh> -DICON=<kobanza.ico> -DOUTFILE=<setup.exe>
;            -DHOMEPAGE=<url> kobanza.nsi
; A game that is running holds its files: both ask the player to close it first, and change
; nothing when the player gives up; silent, they end with exit code 2 and change nothing.
; FILES lists each file to install and to remove (cmake/nsis-files.cmake makes it).
Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma
; A file that cannot be written is never skipped: the install would be half old, half new.
AllowSkipFiles off

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kobanza"

Name "Kobanza"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kobanza"
; An install over an earlier one goes where that one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Kobanza ${VERSION}"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\kobanza.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(TimesKept)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the default where the user's is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Kobanza"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Kobanza ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "The Kobanza developers"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) 2026 The Kobanza developers. MIT licence."

LangString GameRunning ${LANG_ENGLISH} "Kobanza is running. Close the game, then choose Retry.$\r$\n$\r$\nCancel leaves everything as it is."
LangString GameRunning ${LANG_JAPANESE} "Kobanza が起動しています。ゲームを終了してから［再試行］を選んでください。$\r$\n$\r$\n［キャンセル］では何も変わりません。"
LangString TimesKept ${LANG_ENGLISH} "Kobanza will be removed from $INSTDIR. Your times are kept in $APPDATA\Kobanza."
LangString TimesKept ${LANG_JAPANESE} "Kobanza を $INSTDIR から削除します。記録（ランキング）は $APPDATA\Kobanza に残ります。"

; Where an install unpacks its files before they take the old ones' places.
!define KOBANZA_UPDATE "kobanza-update.tmp"
!include "${FILES}"

; $R0 names an installed file: one that is there but cannot be opened for writing (a running
; game's exe) sets $R1.
!macro KOBANZA_CHECK_FILE_FUNCTION PREFIX
Function ${PREFIX}CheckFile
  IfFileExists "$R0" 0 done
  ClearErrors
  FileOpen $0 "$R0" a
  IfErrors 0 +3
  StrCpy $R1 "busy"
  Goto done
  FileClose $0
  done:
FunctionEnd

; Until every installed file can be replaced: the player closes the game and retries, or gives
; up, which ends the program with nothing changed (exit code 2).
Function ${PREFIX}WaitUntilClosed
  retry:
  StrCpy $R1 ""
  !insertmacro KOBANZA_CHECK_FILES ${PREFIX}CheckFile
  StrCmp $R1 "" closed
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" /SD IDCANCEL IDRETRY retry
  SetErrorLevel 2
  Quit
  closed:
FunctionEnd
!macroend
!insertmacro KOBANZA_CHECK_FILE_FUNCTION ""
!insertmacro KOBANZA_CHECK_FILE_FUNCTION "un."

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Kobanza"
  Call WaitUntilClosed
  ; Every file is unpacked beside the installed ones first, and only once all of them are
  ; there do they take the old ones' places: a full disk or a failed write while unpacking
  ; leaves the old game whole (what a failed attempt left is cleared by the next).
  RMDir /r "$INSTDIR\${KOBANZA_UPDATE}"
  !insertmacro KOBANZA_UNPACK_FILES
  !insertmacro KOBANZA_MAKE_FOLDERS
  !insertmacro KOBANZA_PLACE_FILES
  RMDir /r "$INSTDIR\${KOBANZA_UPDATE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the game in the player's own folder: the game finds its files from
  ; the exe, wherever it is started.
  SetOutPath "$PROFILE"
  CreateShortCut "$SMPROGRAMS\Kobanza.lnk" "$INSTDIR\kobanza.exe" "" "$INSTDIR\kobanza.exe" 0
  SetOutPath "$INSTDIR"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kobanza"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Kobanza developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kobanza.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Only what the installer put there goes; the folders go only when that leaves them empty, so
; anything else a player keeps in them stays.
Section "Uninstall"
  Call un.WaitUntilClosed
  Delete "$SMPROGRAMS\Kobanza.lnk"
  !insertmacro KOBANZA_REMOVE_FILES
  RMDir /r "$INSTDIR\${KOBANZA_UPDATE}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\bitmap"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DetailPrint "$(TimesKept)"
SectionEnd
