#!/bin/sh
# The compiler and linker launcher of the unity build (ci preset): runs the command it is given
# and, when a batch fails on a name defined twice, says why and how to find the clashes. With
# VARNIX_BUILD_TIMES=<file> in the environment it also appends "<user s> <system s> <output>" to
# that file for every compile and link, to find what the build spends its CPU time on:
#
#   VARNIX_BUILD_TIMES=$PWD/times.txt cmake --build --preset ci && sort -rn times.txt | head
err=$(mktemp) || exit 1
if [ -n "${VARNIX_BUILD_TIMES:-}" ]; then
  output=unknown
  previous=
  for arg in "$@"; do
    [ "$previous" = "-o" ] && output=$arg
    previous=$arg
  done
  /usr/bin/time -a -o "$VARNIX_BUILD_TIMES" -f "%U %S $output" "$@" 2>"$err"
else
  "$@" 2>"$err"
fi
status=$?
cat "$err" >&2
if [ $status -ne 0 ] && grep -qE 'redefinition of|conflicting declaration|redeclared as different kind|is ambiguous' "$err" &&
   grep -q 'unity_[^ ]*\.cxx' "$err"; then
  echo "note: this unity batch compiles several files as one; two of them give the same file-local" >&2
  echo "      name to different things: rename one of each (scripts/check-unity.sh <folder> lists them)" >&2
fi
rm -f "$err"
exit $status
