#!/usr/bin/env bash
# The Windows builds, checked and run under Wine:
#   tools/windows-ci.sh [LINUX_BUILD]
# Installs the cross compilers, Wine and wrestool (tools/ensure-deps.sh
# windows); builds the 32-bit module (build-win32/) and the 64-bit module with
# ddhost.exe (build-win64/); checks that the module exports exactly the five
# entry points and ddsupport.dll exactly the object model's own names, that
# each binary imports only system DLLs, the object model's and (32-bit) the
# one shared libgcc with its thread runtime, all lying beside it, and that the
# module's resources are those of the Linux module, and that no object file
# of the module defines a vtable or type_info of the object model's classes;
# then, in a throwaway Wine prefix, checks that the objects a host keeps
# outlive the module it frees (ddkeptobjects.exe), runs ddhost.exe over the
# 64-bit DLL and compares registration,
# dumps in several states, info and method runs with the Linux ddhost of
# LINUX_BUILD (default build/, built first if it has no ddhost) byte for byte
# after line endings, and registers and unregisters the DLL with regsvr32,
# reading the device key back with reg query. 32-bit Wine is not used: the
# 32-bit DLL is built and inspected only. Exits 1 if any check failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
linux=${1:-build}
jobs=$(nproc)
started=$SECONDS

tools/ensure-deps.sh windows

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
  failed=$((failed + 1))
  echo "FAILED: $*"
}
step() { echo "windows: $* ($((SECONDS - started)) s)"; }

if [[ ! -x $linux/ddhost ]]; then
  step "building the Linux module and ddhost in $linux"
  cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDD_BUILD_TESTS=OFF >/dev/null
  cmake --build "$linux" -j "$jobs" --target VEKQZPB15210101 ddhost >/dev/null
fi

linux=$(cd "$linux" && pwd)

# The presets windows-32 and windows-64 (CMakePresets.json).
for preset in windows-32 windows-64; do
  step "building $preset"
  cmake --preset $preset >/dev/null
  cmake --build --preset $preset -j "$jobs" >/dev/null
done

# --- exports, imports, resources ------------------------------------------

# The DLLs of the system that a binary may import (lower case).
system_dlls='^(kernel32|advapi32|msvcrt|ucrtbase|user32|shell32|ntdll|api-ms-win-[a-z0-9-]+)\.dll$'
# What a 32-bit binary may import besides: the one libgcc of the process
# (DWARF-2 unwinding allows no second) and the thread runtime it imports,
# both copied beside the binaries by the build.
runtime_dlls_32='^(libgcc_s_dw2-1|libwinpthread-1)\.dll$'
imports() { objdump -p "$1" | awk '/DLL Name:/ {print tolower($3)}' | sort; }
exports() { objdump -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^\t\[/ {print $NF}' | sort; }
# The names that binary $1 imports from DLL $2.
imported_from() { objdump -p "$1" | sed -n "/DLL Name: $2\$/,/^\$/p" | awk 'NR > 2 {print $3}' | sort; }
entry_points=$'DllRegisterServer\nDllUnregisterServer\nGetAttributeCalcDataCategory\nGetAttributeCalculation\nGetInformation'
# The nm that CMake found for build $1.
nm_of() { sed -n 's/^CMAKE_NM:FILEPATH=//p' "$1/CMakeCache.txt"; }
# The external names that the object files of support/ define, as an export
# table spells them (the 32-bit symbol table puts an underscore before each):
# what ddsupport.dll must export, and all it may. The ".weak." names are the
# object format's helpers for a weak reference (the pure virtual handler of
# an abstract class's vtable), no name of ours.
own_names() {
  local build=$1 prefix=$2
  find "$build/CMakeFiles/ddsupport.dir" -name '*.obj' -exec "$(nm_of "$build")" --defined-only --extern-only {} + |
    awk 'NF == 3 {print $3}' | grep -v '^\.weak\.' | sed "s/^$prefix//" | sort -u
}
# The vtables and type_info of the object model's classes that the object
# files linked into the module define: none, since they are ddsupport.dll's
# alone (an object the host keeps must not point into a module it frees).
object_model_in_module() {
  local build=$1
  find "$build/CMakeFiles/ddmodule_objects.dir" "$build/CMakeFiles/VEKQZPB15210101.dir" \
    "$build/CMakeFiles/ddplatform.dir" -name '*.obj' -exec "$(nm_of "$build")" -C --defined-only {} + |
    grep -oE '(vtable|typeinfo|typeinfo name) for (CDD|CVB)[^ ]*' | sort -u || true
}

for build in build-win32 build-win64; do
  dll=$build/VEKQZPB15210101.dll
  support=$build/ddsupport.dll
  runtime='' prefix=''
  if [[ $build == build-win32 ]]; then runtime="|$runtime_dlls_32" prefix=_; fi
  if [[ $(exports "$dll") == "$entry_points" ]]; then pass; else fail "$dll exports: $(exports "$dll" | tr '\n' ' ')"; fi
  own=$(own_names "$build" "$prefix")
  if [[ -n $own && $(exports "$support") == "$own" ]]; then pass; else
    fail "$support exports other names than the object model's own:"
    diff <(echo "$own") <(exports "$support") | grep '^[<>]' | head -n 10 || true
  fi
  in_module=$(object_model_in_module "$build")
  if [[ -z $in_module ]]; then pass; else
    fail "the object files of $dll define $(wc -l <<<"$in_module") vtables and type_info of the object model, e.g. $(head -n 1 <<<"$in_module")"
  fi
  beside=$(find "$build" -maxdepth 1 -type f -printf '%f\n' | tr '[:upper:]' '[:lower:]')
  for binary in "$build"/*.dll "$build"/*.exe; do
    allowed="$system_dlls$runtime"
    [[ $binary == "$support" ]] || allowed="$allowed|^ddsupport\.dll$"
    others=$(imports "$binary" | grep -Ev "$allowed" || true)
    if [[ -z $others ]]; then pass; else fail "$binary imports $others"; fi
    missing=$(imports "$binary" | grep -Ev "$system_dlls" | grep -vxF "$beside" || true)
    if [[ -z $missing ]]; then pass; else fail "$binary imports $missing, which is not beside it"; fi
  done
  if [[ $build == build-win32 ]]; then
    # One unwinder in the process: the module and the object model, whose
    # exceptions cross from one into the other, import the same libgcc, and
    # from it the unwinder that throws and the one that their frames are
    # registered with.
    libgcc=$(imports "$dll" | grep '^libgcc_s_' || true)
    if [[ -n $libgcc && $(imports "$support" | grep '^libgcc_s_' || true) == "$libgcc" ]]; then pass; else
      fail "$dll and $support do not import one shared libgcc: ${libgcc:-none} and $(imports "$support" | grep '^libgcc_s_' || echo none)"
    fi
    for binary in "$dll" "$support"; do
      unwinder=$(imported_from "$binary" "${libgcc:-libgcc_s_dw2-1.dll}" | grep -cxE '_Unwind_RaiseException|__register_frame_info' || true)
      if [[ $unwinder == 2 ]]; then pass; else
        fail "$binary does not take _Unwind_RaiseException and __register_frame_info from the shared libgcc"
      fi
    done
  fi
  if python3 tools/check_windows_resources.py "$dll" "$linux/VEKQZPB15210101.so"; then pass; else fail "$dll resources"; fi
  printf 'windows: %s: %s bytes, exports %s; imports %s\n' "$dll" "$(stat -c %s "$dll")" \
    "$(exports "$dll" | tr '\n' ' ')" "$(imports "$dll" | tr '\n' ' ')"
done

# --- ddhost.exe under Wine --------------------------------------------------

# The 64-bit loader itself, so that no wrapper looks for 32-bit Wine.
wine=$(command -v wine64 || true)
[[ -n $wine ]] || wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME=${HOME:-$work}  # Wine wants a home, which a bare CI environment may lack
# The prefix's wineserver is ended, and waited for, before its folder goes.
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
step "starting Wine"
"$wine" wineboot -i >/dev/null 2>&1

step "checking the platform layer against Wine's system"
# From a folder with long names, so that the module is also loaded through
# the short names of its path.
long_folder="$work/A Folder With A Long Name"
mkdir -p "$long_folder"
cp build-win64/ddplatformchecks.exe build-win64/VEKQZPB15210101.dll build-win64/ddsupport.dll "$long_folder/"
if "$wine" "$long_folder/ddplatformchecks.exe" \
  "$("$wine" winepath -w "$long_folder/VEKQZPB15210101.dll" 2>/dev/null | tr -d '\r')" | tr -d '\r'; then
  pass
else
  fail "ddplatformchecks.exe"
fi

step "keeping the module's objects after FreeLibrary"
cp build-win64/ddkeptobjects.exe "$long_folder/"
if "$wine" "$long_folder/ddkeptobjects.exe" \
  "$("$wine" winepath -w "$long_folder/VEKQZPB15210101.dll" 2>/dev/null | tr -d '\r')" | tr -d '\r'; then
  pass
else
  fail "ddkeptobjects.exe"
fi

cd build-win64
host_linux=("$linux/ddhost" --module "$linux/VEKQZPB15210101.so")
host_windows=("$wine" ./ddhost.exe --module VEKQZPB15210101.dll)
# Runs ddhost on both systems with the same arguments and compares the
# output, its line endings aside, and the exit code.
same() {
  local what=$1
  shift
  local linux_rc=0 windows_rc=0
  "${host_linux[@]}" "$@" >"$work/linux.out" 2>"$work/linux.err" || linux_rc=$?
  "${host_windows[@]}" "$@" 2>"$work/windows.err" | tr -d '\r' >"$work/windows.out" || windows_rc=${PIPESTATUS[0]}
  if [[ $linux_rc != "$windows_rc" ]]; then
    fail "$what: exit code $windows_rc on Windows, $linux_rc on Linux"
  elif ! cmp -s "$work/linux.out" "$work/windows.out"; then
    fail "$what: the output differs"
    diff "$work/linux.out" "$work/windows.out" | head -n 5
  elif [[ $linux_rc == 0 && ! -s $work/linux.out ]]; then
    fail "$what: no output"
  else
    pass
  fi
}

step "comparing ddhost.exe with the Linux ddhost"
same registration registration
same "dump" dump --reads
same "dump in a device state" dump --reads --set 275=47 --set 283=4 --set 220=2 --set 203=1 --set 210=1 \
  --set 253=3 --set 271=57
same "dump of values of every kind" dump --reads --set 275=2147483648 --set 283=-1 --set 220=2.5 \
  --set 203=1e300 --set 130='"a \"text\""' 146 147 275 283 220 203 130 592
same "dump of named items" dump 116 1 646 664
same "texts beyond ASCII on the command line" dump --reads --set 130='"Grüße à Zürich"' 130
same "a text outside ISO 8859-1" dump --set 130='"€"' 130
methods=$("${host_linux[@]}" registration | jq -r 'select(.kind == "method") | .id')
# shellcheck disable=SC2086
same "run of every method" run --device 283=4 --set 275=47 --choose 2 $methods
# shellcheck disable=SC2086
same "run of every method, aborted" run --abort-from 3 --choose 1 --result 1 $methods
# shellcheck disable=SC2086
same "run of every method, aborts suppressed" run --suppress-abort --abort-from 1 --context 7 \
  --host-argument 9 $methods
same "a bad argument" dump 0
# info: the same answers but the module's own path.
"${host_linux[@]}" info | grep -v '"getModule' >"$work/linux.info"
"${host_windows[@]}" info | tr -d '\r' | grep -v '"getModule' >"$work/windows.info"
if cmp -s "$work/linux.info" "$work/windows.info"; then pass; else fail "info differs"; fi
# Without --module, ddhost.exe loads the module beside it.
(cd "$work" && "$wine" "$root/build-win64/ddhost.exe" registration) | tr -d '\r' >"$work/windows.out"
"${host_linux[@]}" registration >"$work/linux.out"
if cmp -s "$work/linux.out" "$work/windows.out"; then pass; else fail "ddhost.exe without --module"; fi
dll_path=$("$wine" winepath -w VEKQZPB15210101.dll 2>/dev/null | tr -d '\r')
"${host_windows[@]}" info | tr -d '\r' >"$work/windows.info"
if grep -qF "\"getModulePath\", \"result\": \"${dll_path//\\/\\\\}\"" "$work/windows.info"; then
  pass
else
  fail "getModulePath is not $dll_path"
fi

step "registering with regsvr32"
family='HKEY_LOCAL_MACHINE\SOFTWARE\Pellary\PB\DTMs\Q15'
device="$family\\Marvol M / KRM 2x3 ind / DP / V2.30...V2.31"
query() { "$wine" reg query "$1" /s 2>/dev/null | tr -d '\r' | sed -e 's/^ *//' -e 's/ \{4\}/|/g' | grep -v '^$' || true; }
for round in 1 2; do  # registering again rewrites the same key
  if "$wine" regsvr32 /s VEKQZPB15210101.dll >/dev/null 2>&1; then pass; else fail "regsvr32, round $round"; fi
done
expected="$device
BottomBarStyle|REG_DWORD|0x1
Description|REG_SZ|Electrochemical Analyser  (Conductivity Analysis)
DLLPATH|REG_SZ|$dll_path
TechnicalDescription|REG_SZ|1:17;5409,1,2
WriteNotAvailableVariablesToDevice|REG_DWORD|0x1"
if [[ $(query "$device" | sort) == "$(sort <<<"$expected")" ]]; then pass; else
  fail "the device key after regsvr32:"
  query "$device"
fi
if "$wine" regsvr32 /s /u VEKQZPB15210101.dll >/dev/null 2>&1; then pass; else fail "regsvr32 /u"; fi
if "$wine" reg query "$device" >/dev/null 2>&1; then fail "the device key is left after regsvr32 /u"; else pass; fi
if "$wine" reg query "$family" >/dev/null 2>&1; then pass; else fail "regsvr32 /u removed $family"; fi
if "$wine" regsvr32 /s /u VEKQZPB15210101.dll >/dev/null 2>&1; then pass; else fail "regsvr32 /u of no key"; fi
# ddhost.exe register / unregister through the same registry.
"${host_windows[@]}" register >"$work/register.out" || true
if grep -q '"exists": true' "$work/register.out"; then pass; else fail "ddhost.exe register"; fi
"${host_windows[@]}" unregister >"$work/unregister.out" || true
if grep -q '"exists": false' "$work/unregister.out"; then pass; else fail "ddhost.exe unregister"; fi
cd "$root"

step "done"
echo "windows: $passed checks passed, $failed failed, in $((SECONDS - started)) s"
((failed == 0))
