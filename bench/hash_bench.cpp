// Throughput of hashFileContent on a cached 256 MiB file; compare with
// `openssl dgst -sha256` on the same file (bench/hash_vs_openssl.sh).
#include "app/src/logic/scan/hashing.h"

#include "core/src/platform/native_path.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string& benchFile() {
  // A static local, so the file is checked, and if need be written, only on the first call.
  static const std::string path = [] {
    const char* given = std::getenv("HASH_BENCH_FILE");
    std::string p = given ? given : "/tmp/sorvinde-hash-bench.bin";
    std::ifstream probe(p, std::ios::binary | std::ios::ate);
    // Opening at the end makes tellg the file's size. Only a file of exactly 256 MiB is reused; a
    // missing one or one of another size is written anew, also when HASH_BENCH_FILE names it.
    if (!probe || probe.tellg() != std::streamoff(256) * 1024 * 1024) {
      std::ofstream out(p, std::ios::binary | std::ios::trunc);
      std::mt19937_64 rng(7);
      // 131,072 words of 8 bytes make a 1 MiB block, written 256 times with fresh values from a
      // fixed seed.
      std::vector<std::uint64_t> block(1 << 17);
      for (int i = 0; i < 256; ++i) {
        for (auto& v : block) v = rng();
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
      }
    }
    return p;
  }();
  return path;
}

void BM_HashFileContent(benchmark::State& state) {
  const QString path = pathFromNative(benchFile());
  hashFileContent(localFileSystem(), path);  // warm the page cache
  for (auto _ : state) benchmark::DoNotOptimize(hashFileContent(localFileSystem(), path));
  // Every iteration hashes the whole file, so this total must match the size benchFile ensures.
  state.SetBytesProcessed(state.iterations() * std::int64_t{256} * 1024 * 1024);
}
BENCHMARK(BM_HashFileContent)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
