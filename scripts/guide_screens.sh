#!/usr/bin/env bash
# Refills the screen pictures of the user's guide (docs/guide.md) from the
# films of the suite of the screens (e2e_screens/golden), which the suite
# captures from the real program at a terminal. Films are captured anew with
#   FERROVEX_UPDATE_GOLDEN=1 ctest --preset default -R e2e_screens
# A picture is a line "<!-- screen FILM SCREEN -->" (or SCREEN:N for the
# N-th screen of a name that a road repeats); the block behind it is
# written here, and added where there is none yet.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default --target guide_screens -j 6 >/dev/null
build/default/e2e_screens/guide_screens docs/guide.md e2e_screens/golden
