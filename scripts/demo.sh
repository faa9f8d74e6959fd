#!/usr/bin/env bash
# The main job: build, then start the program. It grows with the project
# into a complete batch run beside the emulator.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null
set +e
build/default/app/ferrovex "$@"
echo "ferrovex exited with code $?"
