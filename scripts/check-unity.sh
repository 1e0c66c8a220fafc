#!/usr/bin/env bash
# Checks that the .cpp files of each given folder compile as one unit, as the unity build (ci
# preset) compiles them in batches: two files that give the same file-local name (a static
# function, a type or constant in an anonymous namespace) to different things break that build.
# Run it on the folders you touched before pushing:
#
#   scripts/check-unity.sh tests/grid tests/platform/db
#
# Each folder is checked as a whole (batches move as files are added). It prints the clashing
# names with both places and exits 1 when it finds one. Syntax only: it takes seconds a folder.
set -uo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
  echo "usage: scripts/check-unity.sh <folder>..." >&2
  exit 2
fi

cxx=${CXX:-g++}
# Definitions the builds set, so that the same code is seen (#ifdef VCL_ENABLE_ASSERTS ...).
flags=(-std=c++20 -fsyntax-only -fmax-errors=200 -I. -DVCL_ENABLE_ASSERTS -D_GLIBCXX_ASSERTIONS)
read -r -a pkg_flags <<<"$(pkg-config --cflags cairo fontconfig sdl2 2>/dev/null)"
flags+=("${pkg_flags[@]}")

clash='(redefinition of|conflicting declaration|redeclared as different kind|is ambiguous|previous definition|previously declared|previously defined|previous declaration|redefined)'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for folder in "$@"; do
  folder=${folder%/}
  if [ ! -d "$folder" ]; then
    echo "check-unity: $folder is not a folder" >&2
    status=2
    continue
  fi
  unit=$work/unity.cpp
  : >"$unit"
  count=0
  while IFS= read -r file; do
    printf '#include "%s"\n' "$PWD/$file" >>"$unit"
    count=$((count + 1))
  done < <(find "$folder" -name '*.cpp' | LC_ALL=C sort)
  if [ "$count" -eq 0 ]; then
    continue
  fi
  if "$cxx" "${flags[@]}" "$unit" >"$work/out" 2>&1; then
    echo "check-unity: $folder: $count files, no clashes"
    continue
  fi
  status=1
  echo "check-unity: $folder: these names clash when its files share one unit (rename one of each):"
  # The clashes name both places ("redefinition of ..." and its "previous definition"); other
  # errors mostly follow from them and are shown only when there is no clash to show.
  sed "s|$PWD/||g" "$work/out" >"$work/errors"
  if ! grep -E "$clash" "$work/errors" | awk '!seen[$0]++'; then
    grep -E 'error:' "$work/errors" | head -20
  fi
done
exit $status
