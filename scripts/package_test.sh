#!/usr/bin/env bash
# The Debian package as a user gets it: made by cpack from a build
# directory, its dependencies and contents checked, then unpacked with
# dpkg-deb -x into a temporary root, where the programs must find their own
# files: `emu5250 init` fills a fresh working directory from the unpacked
# data directory, and the demonstration batch runs beside the unpacked
# emu5250 on a host database made from the unpacked demo script. Markers
# planted in the unpacked files show that they, and no other copy, were
# used.
#
#   scripts/package_test.sh [BUILD_DIR]     (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build=$(realpath "${1:-build/default}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

fail() {
  echo "package: $*" >&2
  status=1
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
debs=("$scratch"/out/ferrovex_*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || { echo "package: cpack made no single ferrovex_*.deb" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The libraries the programs link, by the packages that hold them.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libsqlite3-0 libncursesw6; do
  sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" | grep -qxF "$package" || fail "Depends lacks $package: $depends"
done

# Everything lies under /usr: the programs, their manual pages, every
# shipped file of data/ and nothing else there, the documents.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
outside=$(grep -v '^usr/' <<<"$contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $(echo $outside)"
expected=(usr/bin/ferrovex usr/bin/emu5250 usr/bin/hostsim_db
          usr/share/man/man1/ferrovex.1.gz usr/share/man/man1/emu5250.1.gz usr/share/man/man1/hostsim_db.1.gz
          usr/share/doc/ferrovex/changelog.Debian.gz)
for doc in docs/*.md; do
  [ -e "$doc" ] && expected+=("usr/share/doc/ferrovex/$(basename "$doc")")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "missing $path"
done
shipped=$(cd data && ls -A | grep -vx CMakeLists.txt | sort)
packaged=$(sed -n 's|^usr/share/ferrovex/\(..*\)|\1|p' <<<"$contents" | sort)
[ "$shipped" = "$packaged" ] || fail "usr/share/ferrovex differs from data/: $(diff <(echo "$shipped") <(echo "$packaged") | grep '^[<>]' | tr '\n' ' ')"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
for program in ferrovex emu5250 hostsim_db; do
  [ -x "$bin/$program" ] || fail "usr/bin/$program is not executable"
  # The source tree is no place an installed program looks in.
  if grep -qF "$source_dir/data" "$bin/$program"; then fail "usr/bin/$program names $source_dir/data"; fi
  page=$root/usr/share/man/man1/$program.1.gz
  if out=$(zcat "$page" | groff -ww -man -Tutf8 -z 2>&1) && [ -z "$out" ]; then :; else fail "$program.1.gz: $out"; fi
done

# The markers: a file that only the unpacked data directory holds, and a
# library that only the unpacked demo script makes.
echo "unpacked" >"$root/usr/share/ferrovex/PKGMARK.TXT"
echo "INSERT INTO libraries (name, description) VALUES ('PKGMARK', 'unpacked demo script');" \
  >>"$root/usr/share/ferrovex/demo_host.sql"

work=$scratch/work
if ! "$bin/emu5250" init "$work" >"$scratch/init.log"; then
  echo "package: emu5250 init from the unpacked root failed" >&2
  exit 1
fi
[ -f "$work/PKGMARK.TXT" ] || fail "emu5250 init did not copy from the unpacked data directory"
for name in $shipped; do
  [ -f "$work/$name" ] || fail "emu5250 init left out $name"
done

# The first start's two answers (AS/400, the emulator's keyboard file), as
# the build's set-up helper gives them from the directory's own files.
"$build/tools/fvx_demo_setup" "$work" || fail "readying $work"

# The unpacked programs by name, as an installed user calls them: emu5250
# finds ferrovex on the PATH.
set +e
(cd "$work" && FERROVEX_PCMEM=$work/pcmem PATH="$bin:$PATH" \
   timeout 600 emu5250 run -- ferrovex /Bdemo.lst </dev/null >"$scratch/run.log" 2>&1)
run_status=$?
set -e
[ "$run_status" = 0 ] || { cat "$scratch/run.log" >&2; fail "the batch ended with $run_status"; }
log=$(tr -d '\r' <"$work/ferrovex.log" 2>/dev/null || true)
while read -r spec; do
  [ -n "$spec" ] || break
  grep -qxF "Transfer Specification $spec.xfr Successfully Completed" <<<"$log" || fail "$spec did not complete"
done < <(tr -d '\r' <"$work/demo.lst")
grep -qx "Done With File Transfers" <<<"$log" || fail "the run log does not end its transfers"
[ -s "$work/CUSTOMER.CSV" ] || fail "no CUSTOMER.CSV"
marked=$(sqlite3 "$work/host.db" "SELECT count(*) FROM libraries WHERE name = 'PKGMARK'" 2>&1 || true)
[ "$marked" = 1 ] || fail "host.db was not made from the unpacked demo script ($marked)"

# hostsim_db too makes a database from the unpacked script.
(cd "$work" && "$bin/hostsim_db" create second.db) || fail "hostsim_db create"
marked=$(sqlite3 "$work/second.db" "SELECT count(*) FROM libraries WHERE name = 'PKGMARK'" 2>&1 || true)
[ "$marked" = 1 ] || fail "hostsim_db did not use the unpacked demo script ($marked)"

if [ "$status" = 0 ]; then
  echo "package: unpacked programs found their files; the demonstration batch ran from the unpacked root"
fi
exit $status
