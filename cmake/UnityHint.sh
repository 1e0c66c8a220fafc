#!/bin/sh
# The compiler launcher of the unity build (ci preset): runs the compile it is given and, when a
# batch fails on a name defined twice, says why and how to find the clashes.
err=$(mktemp) || exit 1
"$@" 2>"$err"
status=$?
cat "$err" >&2
if [ $status -ne 0 ] && grep -qE 'redefinition of|conflicting declaration|redeclared as different kind|is ambiguous' "$err" &&
   grep -q 'unity_[^ ]*\.cxx' "$err"; then
  echo "note: this unity batch compiles several files as one; two of them give the same file-local" >&2
  echo "      name to different things: rename one of each (scripts/check-unity.sh <folder> lists them)" >&2
fi
rm -f "$err"
exit $status
