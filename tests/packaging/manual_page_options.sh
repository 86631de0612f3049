#!/usr/bin/env bash
# Every command and every option that pelmora-cli's help lists, for the program and for each of
# its commands, is in the manual page; and every option the page's OPTIONS describe is one the
# program has.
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
all_help=$(for command in "" $commands; do "$cli" $command --help; done | options_of | sort -u)
stale=()
for option in $(sed -n '/^\.SH OPTIONS/,/^\.SH EXIT/p' <<<"$page" | grep -E '^\.(B|BI|BR) ' |
                grep -oE -- '--[a-z0-9-]+' | sort -u); do
  grep -qxF -- "$option" <<<"$all_help" || stale+=("$option")
done
if [[ ${#missing[@]} -gt 0 || ${#stale[@]} -gt 0 ]]; then
  [[ ${#missing[@]} -eq 0 ]] || printf 'not in the manual page: %s\n' "${missing[@]}" >&2
  [[ ${#stale[@]} -eq 0 ]] || printf 'in the manual page but not in the program: %s\n' "${stale[@]}" >&2
  exit 1
fi
echo "all $checked options of $(wc -w <<<"$commands") commands are in the manual page"
