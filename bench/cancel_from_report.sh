#!/usr/bin/env bash
# Ctrl-C while acting on a saved review: how long the whole sorvinde-scan
# process takes to end after SIGINT, for a review of one group of four
# 4 GiB sparse identical files (`--from REPORT --delete-copies --dry-run`).
# The goal is 0.5 s. Each round sends SIGINT after DELAY seconds (default
# 1, while the first members are being checked) and measures to the exit.
# usage: bench/cancel_from_report.sh [SCAN_BINARY] [ROUNDS] [DELAY]
#   SCAN_BINARY defaults to build/app/sorvinde-scan.
# The files and the report are written once to /tmp/sorvinde-cancel-bench
# (the report by one scan of the files, which reads 16 GiB).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
scan=${1:-$top/build/app/sorvinde-scan}
rounds=${2:-5}
delay=${3:-1}
work=/tmp/sorvinde-cancel-bench
export HOME=$work/home XDG_CACHE_HOME=$work/home/cache XDG_DATA_HOME=$work/home/data

if [ ! -f "$work/.done" ]; then
  rm -rf "$work"
  mkdir -p "$work/data" "$HOME"
  for i in 1 2 3 4; do truncate -s 4G "$work/data/member$i.bin"; done
  "$scan" --no-cache --save "$work/review.json" "$work/data" >/dev/null
  touch "$work/.done"
fi

printf 'round  SIGINT-to-exit (s)  exit code\n'
for round in $(seq "$rounds"); do
  "$scan" --from "$work/review.json" --delete-copies --dry-run >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  sent=$(date +%s.%N)
  if ! kill -INT "$pid" 2>/dev/null; then
    echo "round $round: the run ended before the signal; use a shorter DELAY" >&2
    exit 1
  fi
  set +e
  wait "$pid"
  code=$?
  set -e
  ended=$(date +%s.%N)
  printf '%5d  %18.3f  %9d\n' "$round" "$(echo "$ended - $sent" | bc)" "$code"
done
