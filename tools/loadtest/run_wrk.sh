#!/usr/bin/env bash
# Measures the standalone title service with wrk: 64 keep-alive connections on loopback, first
# GetPlayerStatistics (reads) then UpdatePlayerStatistics (durable writes), one player per run.
# Usage: [THREADS=n] tools/loadtest/run_wrk.sh [build-dir] [seconds]   (THREADS: HTTP workers, default 8)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-10}"
binary="$build/bin/sidestrike-title"
[[ -x "$binary" ]] || { echo "build the title service first: $binary is missing" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 1; }

work="$(mktemp -d)"
server=""
cleanup() { [[ -n "$server" ]] && kill "$server" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

echo "{\"rateLimit\":{\"requestsPerSecond\":0},\"threads\":${THREADS:-8}}" > "$work/title.json"
"$binary" --port 0 --db "$work/title.db" --config "$work/title.json" > "$work/out" &
server=$!
for _ in $(seq 100); do grep -q "listening on" "$work/out" 2>/dev/null && break; sleep 0.05; done
url="$(sed -n 's/.*listening on //p' "$work/out")"
[[ -n "$url" ]] || { echo "the service did not start" >&2; exit 1; }

json='Content-Type: application/json'
ticket="$(curl -s -H "$json" -d '{"TitleId":"51DE5","CustomId":"wrk","CreateAccount":true}' \
  "$url/Client/LoginWithCustomID" | sed -n 's/.*"SessionTicket":"\([^"]*\)".*/\1/p')"
stats='{"Statistics":['
for name in DailyMission1 DailyMission2 DailyMission3 DailyMission4 DailyMission5 DailyProgress1 DailyProgress2 \
  DailyProgress3 DailyProgress4 DailyProgress5 FeverGain GachaTicket Highscore HpGainUp ScoreMultiplier ShopBought \
  EnemyID DailyBox; do
  stats+="{\"StatisticName\":\"$name\",\"Value\":1},"
done
stats="${stats%,}]}"
curl -s -o /dev/null -H "$json" -H "X-Authorization: $ticket" -d "$stats" "$url/Client/UpdatePlayerStatistics"

for op in GetPlayerStatistics UpdatePlayerStatistics; do
  body='{}'
  [[ "$op" == UpdatePlayerStatistics ]] && body="$stats"
  echo "== $op: 64 connections, $seconds s"
  TITLE_TICKET="$ticket" TITLE_OP="$op" TITLE_BODY="$body" \
    wrk -t4 -c64 -d"${seconds}s" --latency -s "$root/tools/loadtest/title_wrk.lua" "$url" | tail -1
done
