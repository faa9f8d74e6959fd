#!/usr/bin/env bash
# The include check's own test, on copies of a small tree (upper links
# lower, side stands apart): the tree as it is passes, and a planted
# back-edge, an include of a library that is not linked and a folder with
# two libraries each fail with the file and line or the folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# check NAME EXPECTED_STATUS EXPECTED_TEXT EDIT: EDIT runs in a fresh copy
# of the tree before it is configured and checked.
check() {
  local name=$1 expected_status=$2 expected_text=$3 edit=$4
  rm -rf "$work/tree" "$work/build"
  cp -r "$here/include_check_fixture" "$work/tree"
  (cd "$work/tree" && eval "$edit")
  if ! cmake -S "$work/tree" -B "$work/build" -DINCLUDE_GRAPH_MODULE="$root/cmake/IncludeGraph.cmake" \
      >"$work/configure.log" 2>&1; then
    cat "$work/configure.log"
    echo "FAILED $name: the tree does not configure"
    failed=$((failed + 1))
    return
  fi
  local output status
  output=$(bash "$here/check_includes.sh" "$work/build/include_graph.txt" "$work/tree" 2>&1)
  status=$?
  if [ "$status" -eq "$expected_status" ] && grep -qF -- "$expected_text" <<<"$output"; then
    passed=$((passed + 1))
  else
    echo "FAILED $name: status $status, expected $expected_status with: $expected_text"
    echo "$output"
    failed=$((failed + 1))
  fi
}

check "the tree as it is" 0 "every include in a linked library" ":"
check "a back-edge" 1 'lower/lower.h:4: #include "upper/upper.h" (a header of upper) is not in a library that lower links' \
  "echo '#include \"upper/upper.h\"' >> lower/lower.h"
check "an unlinked library" 1 'upper/upper.cpp:4: #include "side/side.h" (a header of side) is not in a library that upper links' \
  "echo '#include \"side/side.h\"' >> upper/upper.cpp"
check "a back-edge reached through a header" 1 'upper/upper.h:5: #include "side/side.h"' \
  "echo '#include \"side/side.h\"' >> upper/upper.h"
check "two libraries in one folder" 1 "lower: holds two libraries" \
  "echo 'add_library(lower_extra STATIC lower.cpp)' >> lower/CMakeLists.txt"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
