; The game's setup program. It installs for the user running it, without
; administrator rights, into their own programs folder; with /ALLUSERS, run
; as an administrator, for everyone into the programs folder. It makes a
; Start-menu entry and an uninstaller that Windows lists under installed
; apps, and which removes every file and registry key the setup made.
;   makensis -DVERSION=1.0.0 -DSTAGE=dir -DICON=file.ico -DOUTFILE=setup.exe Kunoferch.nsi
; STAGE holds what is installed: Kunoferch.exe and the licence files; ICON
; is the game's icon, which the setup program and the uninstaller show.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!ifndef VERSION | STAGE | ICON | OUTFILE
  !error "VERSION, STAGE, ICON and OUTFILE must be defined (-DNAME=value)"
!endif

!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Kuno Ferch"
!define PUBLISHER "The Kuno Ferch developers"
!define EXE "Kunoferch.exe"
!define UNINSTALLER "Uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kunoferch"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; Every file installed besides the uninstaller.
!macro InstalledFiles macro
  !insertmacro ${macro} "${EXE}"
  !insertmacro ${macro} "LICENSE.txt"
  !insertmacro ${macro} "LICENSE-zlib.txt"
  !insertmacro ${macro} "LICENSE-MinGW-w64.txt"
!macroend

Name "${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Kunoferch"
ShowInstDetails nevershow
ShowUninstDetails nevershow
LicenseData "${STAGE}\LICENSE.txt"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; 1 when installed for all users (/ALLUSERS), else 0.
Var AllUsers

; The scope from the command line: the current user's, or with /ALLUSERS
; everyone's, which needs an administrator. Sets where shortcuts and the
; uninstall key go (SetShellVarContext: HKCU or HKLM for SHCTX).
!macro ScopeFunction prefix
  Function ${prefix}ChooseScope
    StrCpy $AllUsers 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ALLUSERS" $1
    ${IfNot} ${Errors}
      UserInfo::GetAccountType
      Pop $2
      ${If} $2 != "Admin"
        MessageBox MB_ICONSTOP "Only an administrator can set up or remove ${PRODUCT} for all users." /SD IDOK
        SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
        Quit
      ${EndIf}
      StrCpy $AllUsers 1
    ${EndIf}
    ${If} $AllUsers == 1
      SetShellVarContext all
    ${Else}
      SetShellVarContext current
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro ScopeFunction ""
!insertmacro ScopeFunction "un."

Function .onInit
  ; The current user's folder, read before the scope changes what
  ; $LOCALAPPDATA names.
  StrCpy $R9 "$LOCALAPPDATA\Programs\Kunoferch"
  Call ChooseScope
  ; All users get the programs folder, unless /D= named another.
  ${If} $AllUsers == 1
  ${AndIf} $INSTDIR == $R9
    StrCpy $INSTDIR "$PROGRAMFILES64\Kunoferch"
  ${EndIf}
FunctionEnd

!macro InstallFile name
  File "${STAGE}\${name}"
!macroend

Section "Install"
  SetOutPath "$INSTDIR"
  !insertmacro InstalledFiles InstallFile
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ; The uninstaller runs in the scope it was installed in.
  StrCpy $0 ""
  ${If} $AllUsers == 1
    StrCpy $0 " /ALLUSERS"
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"$0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S$0'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as Windows shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  IntFmt $1 "0x%08X" $1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

Function un.onInit
  Call un.ChooseScope
FunctionEnd

!macro RemoveFile name
  Delete "$INSTDIR\${name}"
!macroend

Section "Uninstall"
  Delete "${SHORTCUT}"
  !insertmacro InstalledFiles RemoveFile
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: whatever else the folder holds is not ours. So is the
  ; user's programs folder, which the setup may have made.
  RMDir "$INSTDIR"
  ${If} $AllUsers == 0
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; The uninstaller runs from a copy of itself in a temporary folder; that
  ; folder goes when Windows next starts.
  RMDir /REBOOTOK "$EXEDIR"
SectionEnd
