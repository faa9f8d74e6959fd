#!/usr/bin/env bash
# The main job: builds what it needs, prepares a fresh working directory
# with `emu5250 init`, and runs the demonstration batch (the shipped list
# demo.lst) with `ferrovex /Bdemo.lst` beside `emu5250 run` and its demo
# host database. Then it prints the run log and lists the files it wrote.
#
#   scripts/demo.sh            working directory demo/ of the repository
#   DEMO_DIR=/some/dir scripts/demo.sh
#   DEMO_BUILD=build/mine scripts/demo.sh   build somewhere else than build/default
#
# The batch runs without a terminal, so its boxes go to standard error as
# they appear; the exit status is the batch run's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${DEMO_BUILD:-build/default}
work=${DEMO_DIR:-$root/demo}
jobs=${DEMO_JOBS:-$(nproc)}

echo "== building ferrovex and emu5250 in $build"
if [ "$build" = build/default ]; then
  cmake --preset default >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" -j "$jobs" --target ferrovex emu5250 fvx_demo_setup >/dev/null
case "$build" in /*) ;; *) build=$root/$build ;; esac
emu5250=$build/emu5250/emu5250
ferrovex=$build/app/ferrovex

echo "== preparing $work"
rm -rf "$work"
"$emu5250" init "$work" >/dev/null
"$build/tools/fvx_demo_setup" "$work"
cd "$work"
# A private PC memory image, so that the demo never meets another emulator.
export FERROVEX_PCMEM=$work/pcmem
before=$(ls)

echo "== emu5250 run -- ferrovex /Bdemo.lst"
set +e
"$emu5250" run -- "$ferrovex" /Bdemo.lst </dev/null
status=$?
set -e
echo "ferrovex exited with code $status"

echo
echo "== ferrovex.log"
if [ -f ferrovex.log ]; then tr -d '\r' <ferrovex.log; else echo "(no run log)"; fi

echo
echo "== files the batch wrote in $work"
for f in $(ls); do
  if ! grep -qx -- "$f" <<<"$before" && [ "$f" != ferrovex.log ] && [ "$f" != host.db ]; then
    ls -l -- "$f"
  fi
done
show() {
  echo
  echo "-- $1${2:+ ($2)}"
}
show CUSTOMER.CSV "format 0, comma-delimited"
tr -d '\r' <CUSTOMER.CSV
show BIGORDER.TXT "format 6, records of 68 characters without line ends, orders above 100.00"
fold -w 68 BIGORDER.TXT
echo
show HELLO.RPG "library member DEVLIB/QSOURCE HELLO"
tr -d '\r' <HELLO.RPG
if command -v sqlite3 >/dev/null 2>&1; then
  show "host member SALESLIB/CUSTMAST CUSTNEW" "uploaded from NEWCUST.CSV"
  sqlite3 host.db "SELECT vals FROM member_records WHERE library = 'SALESLIB' AND member = 'CUSTNEW' ORDER BY record_no"
fi
exit $status
