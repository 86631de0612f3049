#!/usr/bin/env bash
# The package's changelog, the newest release of the AppStream metainfo and the manual pages'
# headers all name the project's version.
#   version_agrees.sh <version> <packaging-folder>
set -euo pipefail
version=$1
cd "$2"
failed=0
agree() { # what, found
  if [[ "$2" != "$version" ]]; then
    echo "$1 names version '$2', the project is $version" >&2
    failed=1
  fi
}
agree changelog "$(sed -n '1s/^pelmora (\([^)]*\)).*/\1/p' changelog)"
agree metainfo "$(grep -o '<release version="[^"]*"' ./*.metainfo.xml | head -1 | cut -d'"' -f2)"
for page in ./*.1; do
  agree "$page" "$(sed -n 's/^\.TH .*"Pelmora \([^"]*\)".*/\1/p' "$page")"
done
exit "$failed"
