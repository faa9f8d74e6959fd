#!/usr/bin/env bash
# The include check: every #include "dir/file.h" that a target's sources
# reach, directly or through the tree's own headers, must name a file of
# the target's own folder or of a library that the target links, directly
# or through its dependencies; and no folder holds two libraries. Each
# include that breaks this is reported with its file and line.
#
#   scripts/check_includes.sh GRAPH SOURCE_DIR
#
# GRAPH is what cmake/IncludeGraph.cmake wrote at configure time.
set -euo pipefail
graph=$(realpath "$1")
cd "$2"

# Every quoted include of the tree's sources and headers: FILE LINE NAME.
find . \( -name .git -o -name 'build*' -o -name fuzz -o -name demo \) -prune -o \
     -type f \( -name '*.h' -o -name '*.cpp' \) -print |
  sed 's|^\./||' | sort |
  xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
  sed -E 's|^([^:]+):([0-9]+):.*"([^"]+)".*|\1 \2 \3|' |
awk -v graph="$graph" '
function folder_of(path,   i) { i = match(path, /\/[^\/]*$/); return i ? substr(path, 1, i - 1) : "." }
function close_over(t, top,   i, n, parts, l) {
  n = split(links[t], parts, " ")
  for (i = 1; i <= n; i++) {
    l = parts[i]
    if ((top SUBSEP l) in reach) continue
    reach[top, l] = 1
    if (l in type && type[l] ~ /LIBRARY$/) allowed[top, folder[l]] = 1
    close_over(l, top)
  }
}
function visit(t, file, via,   i, n, inc, f) {
  if ((t SUBSEP file) in seen) return
  seen[t, file] = 1
  n = count[file]
  for (i = 1; i <= n; i++) {
    inc = name[file, i]
    if (!(inc in exists)) continue
    f = folder_of(inc)
    if (!((t SUBSEP f) in allowed)) {
      # Reported once, and not followed: what it includes is its own matter.
      if (!((file SUBSEP line[file, i] SUBSEP inc) in told)) {
        told[file, line[file, i], inc] = 1
        owner = (f in library) ? "of " library[f] : "of no library"
        printf "%s:%s: #include \"%s\" (a header %s) is not in a library that %s links%s\n",
               file, line[file, i], inc, owner, t, via == file ? "" : " (reached from " via ")"
        errors++
      }
      continue
    }
    visit(t, inc, via)
  }
}
BEGIN {
  while ((getline row < graph) > 0) {
    split(row, w, " ")
    if (w[1] == "target") {
      type[w[2]] = w[3]; folder[w[2]] = w[4]; targets[++ntargets] = w[2]
      if (w[3] ~ /LIBRARY$/) {
        if (w[4] in library) {
          printf "%s: holds two libraries, %s and %s\n", w[4], library[w[4]], w[2]
          errors++
        }
        library[w[4]] = w[2]
      }
    } else if (w[1] == "link") {
      links[w[2]] = links[w[2]] " " w[3]
    } else if (w[1] == "source") {
      nsources[w[2]]++; sources[w[2], nsources[w[2]]] = w[3]
    }
  }
}
{
  file = $1
  count[file]++; name[file, count[file]] = $3; line[file, count[file]] = $2
}
END {
  # Files of the tree: those that hold includes and those that are included.
  while (("find . \\( -name .git -o -name \"build*\" -o -name fuzz -o -name demo \\) -prune -o -type f \\( -name \"*.h\" -o -name \"*.cpp\" \\) -print" | getline path) > 0) {
    sub(/^\.\//, "", path); exists[path] = 1
  }
  for (k = 1; k <= ntargets; k++) {
    t = targets[k]
    allowed[t, folder[t]] = 1
    close_over(t, t)
    for (s = 1; s <= nsources[t]; s++) { visit(t, sources[t, s], sources[t, s]); checked++ }
  }
  if (errors) { printf "include check: %d problem(s)\n", errors; exit 1 }
  printf "include check: %d sources of %d targets, every include in a linked library\n", checked, ntargets
}'
