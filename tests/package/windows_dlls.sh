#!/usr/bin/env bash
# The Windows program runs on a bare Windows: it imports from Windows' own
# DLLs only, never from a compiler's runtime DLL that would have to ship
# with it. Usage: windows_dlls.sh PROGRAM.exe   (OBJDUMP: MinGW-w64's objdump)
set -euo pipefail
program=${1:?Windows program}
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
# Windows' own, present on every installation.
system='^(advapi32|comctl32|comdlg32|gdi32|imm32|kernel32|msvcrt|ole32|oleaut32|shell32|user32|uxtheme|winmm|ws2_32)\.dll$'
dlls=$("$objdump" -p "$program" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$dlls" ] || { echo "FAIL: $objdump lists no DLL for $program" >&2; exit 1; }
others=$(grep -Ev "$system" <<<"$dlls" || true)
[ -z "$others" ] || { echo "FAIL: $program needs DLLs that are not Windows' own: $others" >&2; exit 1; }
echo "imports from: $(tr '\n' ' ' <<<"$dlls")"
