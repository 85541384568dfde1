// Per-file cost of the images mode: read, decode, 32x32 hash and EXIF summary
// of real photos, one at a time at full size (the plain way), one at a time
// with the reduced JPEG decode, and reduced on every core through an
// OrderedParallelMap as the engine does it. Driven by bench/images.sh, which writes the
// photos and sets IMAGE_BENCH_DIR (every file below it is used).
//
// Counter images_per_s is wall-clock throughput. With --compare-hashes the
// program instead prints, for every photo, the Hamming distance between the
// full-size and the reduced-decode hash, and their distribution.
#include "app/src/logic/media/exif_util.h"
#include "app/src/logic/media/image_fingerprint.h"
#include "app/src/logic/scan/ordered_parallel_map.h"
#include "core/src/platform/file_system.h"
#include "core/src/platform/native_path.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

namespace {

const std::vector<std::string>& benchFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    const char* dir = std::getenv("IMAGE_BENCH_DIR");
    if (!dir) return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file()) out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }();
  return files;
}

QByteArray readBytes(const std::string& path) {
  return readWholeFile(localFileSystem(), pathFromNative(path), std::int64_t{1} << 30).value_or(QByteArray());
}

// The engine's per-file step: read, fingerprint, EXIF.
std::uint64_t perFileStep(const std::string& path, DecodeScale scale) {
  const QByteArray bytes = readBytes(path);
  const auto fp = fingerprintImage(bytes, scale);
  benchmark::DoNotOptimize(extractExif(bytes));
  return fp ? fp->hash : 0;
}

void reportRate(benchmark::State& state) {
  state.counters["images_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * benchFiles().size()), benchmark::Counter::kIsRate);
}

void BM_FullOneAtATime(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& f : benchFiles()) benchmark::DoNotOptimize(perFileStep(f, DecodeScale::full));
  }
  reportRate(state);
}

void BM_ReducedOneAtATime(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& f : benchFiles()) benchmark::DoNotOptimize(perFileStep(f, DecodeScale::reduced));
  }
  reportRate(state);
}

void BM_ReducedAllCores(benchmark::State& state) {
  const int width = coreCount();
  const auto& files = benchFiles();
  for (auto _ : state) {
    OrderedParallelMap<std::uint64_t> hashes(width, 2, files.size(), CancelToken(),
                                             [&](std::size_t i) { return perFileStep(files[i], DecodeScale::reduced); });
    for (std::size_t i = 0; i < files.size(); ++i) benchmark::DoNotOptimize(hashes.next());
  }
  reportRate(state);
}

BENCHMARK(BM_FullOneAtATime)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ReducedOneAtATime)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ReducedAllCores)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int compareHashes() {
  std::map<int, int> histogram;
  for (const auto& f : benchFiles()) {
    const QByteArray bytes = readBytes(f);
    const auto full = fingerprintImage(bytes, DecodeScale::full);
    const auto reduced = fingerprintImage(bytes, DecodeScale::reduced);
    if (!full || !reduced) {
      std::printf("%-60s  not decoded\n", f.c_str());
      continue;
    }
    const int d = hammingDistance(full->hash, reduced->hash);
    ++histogram[d];
    std::printf("%-60s  %5dx%-5d  %2d bits\n", f.c_str(), full->width, full->height, d);
  }
  std::printf("distance  photos\n");
  for (const auto& [d, n] : histogram) std::printf("%8d  %6d\n", d, n);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (benchFiles().empty()) {
    std::fprintf(stderr, "set IMAGE_BENCH_DIR to a folder of photos (bench/images.sh does)\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--compare-hashes") == 0) return compareHashes();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
