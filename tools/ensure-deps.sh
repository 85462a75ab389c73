#!/usr/bin/env bash
# Installs the build dependencies that are missing, and only those.
#   tools/ensure-deps.sh        what the build and the tests need, and jq and
#                               python3 (the README's examples, fuzz/make_corpus.py)
#   tools/ensure-deps.sh fuzz   also clang and its fuzzer runtime (tools/fuzz.sh)
#   tools/ensure-deps.sh windows  also the mingw-w64 cross compilers, 64-bit Wine
#                               and wrestool (tools/windows-ci.sh)
set -euo pipefail
packages=(g++ cmake make libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev jq python3)
if [[ ${1:-} == fuzz ]]; then
  packages+=(clang libclang-rt-dev)
fi
if [[ ${1:-} == windows ]]; then
  packages+=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 icoutils)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
