#!/usr/bin/env bash
# `cmake --install` into a scratch DESTDIR with the prefix /usr, as the package is made:
# exactly the expected files, the desktop entry and the metainfo naming what is installed,
# every installed program finding its libraries, and the installed pelmora-cli writing what the
# build folder's writes. The tree is left for the tests that read it.
#   install_tree.sh <cmake> <build-folder> <tree> <expected-list> <app-id> <build-pelmora-cli>
set -euo pipefail
cmake=$1 build=$2 tree=$3 expected=$4 id=$5 built_cli=$6
export LC_ALL=C

rm -rf "$tree"
DESTDIR="$tree" "$cmake" --install "$build" --prefix /usr >/dev/null

failed=0
fail() { echo "$*" >&2; failed=1; }

# Files and links, nothing more or less.
if ! difference=$(diff <(sort "$expected") <(cd "$tree" && find . ! -type d -printf '%P\n' | sort)); then
  fail "the installed tree differs from the expected one (< expected, > installed):"$'\n'"$difference"
fi

# The desktop entry starts an installed program and shows an installed icon at every size; the
# metainfo launches that entry.
entry=$tree/usr/share/applications/$id.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -x "$tree/usr/bin/$exec_name" ]] || fail "the desktop entry starts '$exec_name', not installed in usr/bin"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 32 48 64 128 256; do
  [[ -f "$tree/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ]] || fail "no ${size}x$size icon named '$icon'"
done
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$tree/usr/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo does not launch $id.desktop"
for page in "$tree"/usr/share/man/man1/*.gz "$tree"/usr/share/doc/pelmora/changelog.gz; do
  gzip -t "$page" || fail "not a whole gzip file: $page"
done

# Each program is executable and finds every library it needs.
for program in "$tree"/usr/bin/* "$tree"/usr/libexec/pelmora/*; do
  [[ -x "$program" ]] || fail "not executable: ${program#"$tree"/}"
  if unresolved=$(ldd "$program" | grep 'not found'); then
    fail "${program#"$tree"/} misses libraries: $unresolved"
  fi
done

# The code but for the class-name token, which the generator draws from the clock at each run.
without_token() {
  local token
  token=$(grep -aoE "contentCls':'(content_|zq-content)[a-nwz0-9]{12}'" "$1" | head -1 | grep -oE "[a-nwz0-9]{12}'$" | tr -d "'")
  [[ -n "$token" ]] || { echo "no class-name token in $1" >&2; return 1; }
  sed "s/$token/TOKEN/g" "$1"
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$tree/usr/bin/pelmora-cli" carousel --style thumbnails >"$scratch/installed" || fail "the installed pelmora-cli failed"
"$built_cli" carousel --style thumbnails >"$scratch/built"
if without_token "$scratch/installed" >"$scratch/installed.code" && without_token "$scratch/built" >"$scratch/built.code"; then
  cmp -s "$scratch/installed.code" "$scratch/built.code" || fail "the installed pelmora-cli writes other code than the build folder's"
else
  failed=1
fi
cmp -s <("$tree/usr/bin/pelmora-cli" background) <("$built_cli" background) \
  || fail "the installed pelmora-cli writes another background rule"

[[ $failed -eq 0 ]] && echo "installed $(wc -l <"$expected") files as expected"
exit "$failed"
