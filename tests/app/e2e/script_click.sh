#!/usr/bin/env bash
# Drives the game headless through the automation channel: click the demo's button, let time pass, take a
# screenshot; the answers must say so and the picture must be a drawn frame.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/script.jsonl" <<SCRIPT
{"cmd":"frames","n":2}
{"cmd":"click","name":"PlayButton"}
{"cmd":"advance","seconds":1.5}
{"cmd":"object","name":"ClicksLabel"}
{"cmd":"screenshot","path":"$work/shot.png"}
{"cmd":"quit"}
SCRIPT
"$game" --headless --scene Demo --seed 1 --data-dir "$work/data" --script "$work/script.jsonl" > "$work/out.txt"
cat "$work/out.txt"
[[ $(wc -l < "$work/out.txt") -eq 6 ]] || { echo "expected 6 answer lines"; exit 1; }
if grep -v '^{"ok":true' "$work/out.txt"; then echo "a command failed"; exit 1; fi
grep -q '"text":"Clicks: 1"' "$work/out.txt" || { echo "the click did not reach the button"; exit 1; }
[[ -s "$work/shot.png" ]] || { echo "no screenshot"; exit 1; }
# A blank 720x1280 frame compresses to a few kilobytes; the drawn demo is far larger.
size=$(stat -c %s "$work/shot.png")
(( size > 60000 )) || { echo "the screenshot looks blank ($size bytes)"; exit 1; }
echo "screenshot: $size bytes"
