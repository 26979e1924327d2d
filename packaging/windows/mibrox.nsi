; The Windows installer of Mibrox: the programs and files of one folder (STAGE), installed into
; "Program Files\Mibrox" with an uninstaller and an entry in "Programs and Features". The
; window program, when the folder has it, gets a Start menu shortcut.
;   makensis -DVERSION=1.0.0 -DSOURCE=<project folder> -DSTAGE=<folder> -DLISTS=<folder of the file lists>
;            -DOUTFILE=<setup.exe> mibrox.nsi
; The file lists come from nsis_file_lists.cmake; /S installs and uninstalls silently.

; A 64-bit installer, as the programs are: it runs where they run.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Mibrox"

Name "Mibrox ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Mibrox"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
Icon "${SOURCE}/resources/Mibrox.ico"
UninstallIcon "${SOURCE}/resources/Mibrox.ico"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Mibrox"
VIAddVersionKey "FileDescription" "Mibrox setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Mibrox developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section
  !include "${LISTS}/install_files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
!if /FileExists "${STAGE}/mibrox.exe"
  CreateShortCut "$SMPROGRAMS\Mibrox.lnk" "$INSTDIR\mibrox.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mibrox.exe"
!else
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mibrox-export.exe"
!endif
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Mibrox"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Mibrox developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "${LISTS}/uninstall_files.nsh"
!if /FileExists "${STAGE}/mibrox.exe"
  Delete "$SMPROGRAMS\Mibrox.lnk"
!endif
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
