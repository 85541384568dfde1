#!/usr/bin/env bash
# hashFileContent against `openssl dgst -sha256` on the same cached 256 MiB file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
file=/tmp/sorvinde-hash-bench.bin
ninja -C "$top/build" hash_bench >/dev/null
HASH_BENCH_FILE=$file "$top/build/bench/hash_bench" --benchmark_format=console
dpkg -s hyperfine >/dev/null 2>&1 || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq hyperfine >/dev/null
hyperfine --warmup 1 --runs 10 --style basic "openssl dgst -sha256 $file" | grep -E 'Time|Range'
echo "openssl MiB/s = 256 / mean seconds above"
