#!/usr/bin/env bash
# ./run without a display writes the carousel code alone on standard output: what the set-up
# and the build report goes to standard error. The script is run in a scratch copy of the tree
# whose set-up, build and programs are stand-ins that say who wrote what.
#   run_output.sh <run-script>
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts" "$scratch/build/bin"
cp "$1" "$scratch/run"
for step in scripts/ensure-packages scripts/build; do
  printf '#!/bin/sh\necho "%s progress"\n' "$step" >"$scratch/$step"
done
printf '#!/bin/sh\necho "the code"\n' >"$scratch/build/bin/pelmora-cli"
chmod +x "$scratch/run" "$scratch/scripts/"* "$scratch/build/bin/pelmora-cli"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/run" 2>"$scratch/err")
if [[ "$out" != "the code" ]]; then
  echo "standard output held more than the code:" >&2
  printf '%s\n' "$out" >&2
  exit 1
fi
grep -q "scripts/build progress" "$scratch/err" || { echo "the build's progress was not on standard error" >&2; exit 1; }
