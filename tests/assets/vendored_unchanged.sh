#!/usr/bin/env bash
# Every vendored file matches the checksum its note records, and no file is there unlisted.
#   vendored_unchanged.sh <vendored-folder>    (the note is VENDORED.md in that folder)
set -euo pipefail
cd "$1"
listed=$(sed -n '/^```sha256$/,/^```$/p' VENDORED.md | grep -v '^```')
[[ -n "$listed" ]] || { echo "VENDORED.md lists no checksums" >&2; exit 1; }
sha256sum --check --strict --quiet <<<"$listed"
unlisted=$(comm -23 <(find . -type f ! -name VENDORED.md -printf '%P\n' | sort) \
                    <(awk '{print $2}' <<<"$listed" | sort))
[[ -z "$unlisted" ]] || { echo "not listed in VENDORED.md: $unlisted" >&2; exit 1; }
echo "all $(wc -l <<<"$listed") vendored files match"
