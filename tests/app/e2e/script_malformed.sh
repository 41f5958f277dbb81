#!/usr/bin/env bash
# A malformed script line is refused with its line number, nothing after it runs, and the exit code is not 0.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '%s\n' '{"cmd":"frames","n":1}' '{"cmd":"frames","n":"ten"}' '{"cmd":"frames","n":1}' |
    "$game" --headless --scene Demo --data-dir "$work/data" --script - > "$work/out.txt"
code=$?
cat "$work/out.txt"
(( code != 0 )) || { echo "exit code was 0"; exit 1; }
[[ $(wc -l < "$work/out.txt") -eq 2 ]] || { echo "expected exactly 2 answers"; exit 1; }
tail -n 1 "$work/out.txt" | grep -q '^{"ok":false,"error":"line 2: ' || { echo "no line number in the error"; exit 1; }
echo "refused with exit code $code"
