#!/usr/bin/env bash
# Every command and every option that pelmora-cli's help lists, for the program and for each of
# its commands, is in the manual page.
#   manual_page_options.sh <pelmora-cli> <pelmora-cli.1>
set -euo pipefail
cli=$1
# The page's text with roff's escaped hyphens as plain ones.
page=$(sed 's/\\-/-/g' "$2")

options_of() { # the long options of a help text: the option column, not the descriptions
  grep -oE '^ +(-[a-zA-Z],)?--[a-z0-9-]+' | sed -E 's/^ +(-[a-zA-Z],)?//'
}

missing=()
commands=$("$cli" --help | sed -n '/^Subcommands:/,/^$/p' | grep -oE '^ +[a-z][a-z0-9-]*' | tr -d ' ')
[[ -n "$commands" ]] || { echo "the help lists no commands" >&2; exit 1; }
checked=0
for command in "" $commands; do
  options=$("$cli" $command --help | options_of)
  [[ -n "$options" ]] || { echo "the help of '$command' lists no options" >&2; exit 1; }
  if [[ -n "$command" ]] && ! grep -qE "^\.SS $command\$" <<<"$page"; then
    missing+=("command $command")
  fi
  for option in $options; do
    checked=$((checked + 1))
    grep -qE -- "${option}([^a-z0-9-]|\$)" <<<"$page" || missing+=("${command:+$command }$option")
  done
done
if [[ ${#missing[@]} -gt 0 ]]; then
  printf 'not in the manual page: %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "all $checked options of $(wc -w <<<"$commands") commands are in the manual page"
