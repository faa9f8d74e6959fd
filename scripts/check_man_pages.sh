#!/usr/bin/env bash
# Lints the built manual pages (groff as man renders them, mandoc's lint) and
# checks them against the programs' own usage texts: every subcommand and
# option a program lists has its place in its page, and the page names none
# the program does not know.
#
#   scripts/check_man_pages.sh MAN_BUILD_DIR EMU5250 HOSTSIM_DB
set -euo pipefail
man_dir=$1
emu5250=$2
hostsim_db=$3
status=0

fail() {
  echo "$*" >&2
  status=1
}

for tool in groff mandoc; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (.ci/run installs groff-base and mandoc)" >&2; exit 1; }
done

for page in "$man_dir"/*.1; do
  name=$(basename "$page")
  # groff's exit status ignores its warnings: any output fails the page.
  if ! out=$(groff -ww -man -Tutf8 -z "$page" 2>&1) || [ -n "$out" ]; then fail "$name: groff: $out"; fi
  if ! out=$(mandoc -Tlint "$page" 2>&1) || [ -n "$out" ]; then fail "$name: mandoc -Tlint: $out"; fi
done

# The two sets must be the same; $1 names what is compared.
same_words() {
  local what=$1 from_program=$2 from_page=$3
  local missing extra
  missing=$(comm -23 <(sort -u <<<"$from_program") <(sort -u <<<"$from_page"))
  extra=$(comm -13 <(sort -u <<<"$from_program") <(sort -u <<<"$from_page"))
  [ -z "$missing" ] || fail "$what: the program has, the page lacks: $(echo $missing)"
  [ -z "$extra" ] || fail "$what: the page has, the program does not know: $(echo $extra)"
}

emu_usage=$("$emu5250" --help)
emu_page=$man_dir/emu5250.1
# "usage: emu5250 run ...", "emu5250 show N | attach N": the subcommands.
same_words "emu5250.1 subcommands" \
  "$(grep -oE '(emu5250|\|) [a-z]+' <<<"$emu_usage" | awk '{print $2}')" \
  "$(grep -E '^\.B emu5250 [a-z]+' "$emu_page" | awk '{print $3}')"
same_words "emu5250.1 options" \
  "$(grep -oE -- '--[a-z][a-z-]*' <<<"$emu_usage")" \
  "$(grep -oE -- '\\-\\-[a-z][a-z\\-]*' "$emu_page" | sed 's/\\//g')"

db_usage=$("$hostsim_db" 2>&1 || true)
same_words "hostsim_db.1 subcommands" \
  "$(grep -oE 'hostsim_db [a-z]+' <<<"$db_usage" | awk '{print $2}')" \
  "$(grep -E '^\.B hostsim_db [a-z]+' "$man_dir/hostsim_db.1" | awk '{print $3}')"

if [ "$status" = 0 ]; then echo "manual pages: lint clean, in step with the usage texts"; fi
exit $status
