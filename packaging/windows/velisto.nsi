; The per-user installer of Velisto: no administrator, nothing outside the
; user's own profile. scripts/package-windows builds it:
;   makensis -DVERSION=1.2.3 -DFILE_VERSION=1.2.3.0 -DSTAGE=FOLDER -DICON=velisto.ico
;            -DOUTFILE=setup.exe velisto.nsi
; FOLDER holds velisto.exe and LICENSE.txt.
; /S installs or uninstalls without a window; /D=FOLDER (last) installs
; elsewhere.

; 64-bit, as the program is; so it also runs under a Wine without 32-bit support.
Target amd64-unicode
Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!macro Needs WHAT
  !ifndef ${WHAT}
    !error "${WHAT} must be given with -D${WHAT}=..."
  !endif
!macroend
!insertmacro Needs VERSION
!insertmacro Needs FILE_VERSION
!insertmacro Needs STAGE
!insertmacro Needs ICON
!insertmacro Needs OUTFILE

!define NAME "Velisto"
!define PUBLISHER "The Velisto developers"
!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT}\Velisto"
!define SHORTCUT "$SMPROGRAMS\Velisto.lnk"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velisto"
; An update goes where the last install went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "See LICENSE.txt"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\velisto.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The outermost folder of $INSTDIR that does not exist yet, in $0 (empty
; when $INSTDIR is there already): what the uninstaller may remove again.
Function OutermostMissingFolder
  StrCpy $0 ""
  StrCpy $1 "$INSTDIR"
  ${DoUntil} $1 == ""
    ${If} ${FileExists} "$1\*.*"
      ${ExitDo}
    ${EndIf}
    StrCpy $0 $1
    ${GetParent} $1 $1
  ${Loop}
FunctionEnd

Section "Velisto"
  SetShellVarContext current
  ; What an earlier install into the same folder made is kept: the folders
  ; exist by now, but are still the installer's.
  ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $3 HKCU "${UNINSTALL_KEY}" "MadeFolder"
  Call OutermostMissingFolder
  ${If} $0 == ""
  ${AndIf} $2 == $INSTDIR
    StrCpy $0 $3
  ${EndIf}
  ; The key of the user's uninstall entries comes with the first of them:
  ; if it is this one, the uninstaller removes the key again.
  ReadRegDWORD $7 HKCU "${UNINSTALL_KEY}" "MadeUninstallKey"
  ClearErrors
  EnumRegKey $8 HKCU "${UNINSTALL_PARENT}" 0
  ${If} ${Errors}
    StrCpy $7 1
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${STAGE}\velisto.exe"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\velisto.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velisto.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" "$0"
  ${If} $7 == 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "MadeUninstallKey" 1
  ${EndIf}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $4 $5 $6
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $4
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "MadeFolder"
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\velisto.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; Only empty folders go, so that nothing the user put there is lost; a
  ; parent goes only if the installer made it.
  RMDir "$INSTDIR"
  StrCpy $1 "$INSTDIR"
  StrLen $2 $0
  StrCpy $3 $INSTDIR $2
  ${If} $0 != ""
  ${AndIf} $3 == $0
    ${DoUntil} $1 == $0
      ${un.GetParent} $1 $1
      ${If} $1 == ""
        ${ExitDo}
      ${EndIf}
      RMDir $1
    ${Loop}
  ${EndIf}
  ReadRegDWORD $4 HKCU "${UNINSTALL_KEY}" "MadeUninstallKey"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${If} $4 == 1
    DeleteRegKey /ifempty HKCU "${UNINSTALL_PARENT}"
  ${EndIf}
SectionEnd
