#!/bin/bash
# Checks the built library from outside: its exports, what it needs, and where it uses AVX.
# usage: check_binary.sh LIBRARY OBJDUMP NM
set -euo pipefail
library=$1 objdump=$2 nm=$3

expect() {
  [[ $2 == "$3" ]] || { printf 'Unexpected %s:\n%s\n' "$1" "$2"; exit 1; }
}

if [[ $library == *.dll ]]; then
  exports=$("$objdump" -p "$library" | sed -n '/Name Pointer\] Table/,/^$/s/.*[0-9]\] //p')
  expect imports "$("$objdump" -p "$library" | sed -n 's/.*DLL Name: //p' | xargs)" \
    "KERNEL32.dll msvcrt.dll"
else
  exports=$("$nm" -D --defined-only --format=just-symbols "$library")
fi
expect exports "$(LC_ALL=C sort <<<"$exports" | xargs)" \
  "RAZEzid ZEVEvar_GetProgress ZEVEvar_Start ZEVEvar_Stop"

# Every AVX instruction begins with a v, and only functions named for AVX2 may hold one. The DLL's
# disassembly includes tables of the runtime, so only our own functions are looked at.
expect "AVX instructions in" "$("$objdump" -d --no-show-raw-insn "$library" | awk '
  /^[0-9a-f]+ </ { name = $2 }
  $2 ~ /^v/ && name ~ /^<_Z/ && name !~ /work_with_avx2|^<_ZN7zevevar4Avx2/ { print name }' | uniq)" ""
