// Cost of sound fingerprints against a full decode of the same files.
// Driven by bench/sound.sh, which writes the recordings and sets
// SOUND_BENCH_DIR (every audio file below it is used) and, for the long-file
// case, SOUND_BENCH_LONG_FILE.
//
// Counters: files_per_s (wall clock), audio_s_per_cpu_s (seconds of audio
// handled per second of CPU over all threads), and for the per-file
// comparison the ratio of fingerprint CPU time to full-decode CPU time.
#include "app/src/logic/media/audio_files.h"
#include "app/src/logic/media/audio_tags.h"
#include "app/src/logic/engines/mf_audio.h"
#include "app/src/logic/engines/sound_engine.h"
#include "core/src/platform/native_path.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

struct BenchFile {
  QString path;
  double seconds = 0;
};

double clockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const std::vector<BenchFile>& benchFiles() {
  static const std::vector<BenchFile> files = [] {
    std::vector<BenchFile> out;
    const char* dir = std::getenv("SOUND_BENCH_DIR");
    if (!dir) return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      const QString path = pathFromNative(entry.path().string());
      if (!entry.is_regular_file() || !isAudioFile(path)) continue;
      const auto info = readAudioInfo(localFileSystem(), path);
      out.push_back({path, info && info->duration ? static_cast<double>(info->duration->count()) / 1000.0 : 0.0});
    }
    std::sort(out.begin(), out.end(), [](const BenchFile& a, const BenchFile& b) { return a.path < b.path; });
    return out;
  }();
  return files;
}

std::int64_t decodeWhole(const QString& path) {
  MfAudioDecoder decoder = MfAudioDecoder::open(localFileSystem(), path);
  std::int64_t samples = 0;
  for (std::vector<std::int16_t> chunk; !(chunk = decoder.read()).empty();) samples += std::ssize(chunk);
  decoder.close();
  return samples;
}

// Runs `work` over every file on `threads` threads; one iteration = all files.
template <typename Work>
void overAllFiles(benchmark::State& state, int threads, Work work) {
  const auto& files = benchFiles();
  if (files.empty()) {
    state.SkipWithError("set SOUND_BENCH_DIR (bench/sound.sh does)");
    return;
  }
  double audioSeconds = 0;
  for (const BenchFile& f : files) audioSeconds += f.seconds;
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const double wall0 = clockSeconds(CLOCK_MONOTONIC), cpu0 = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
      pool.emplace_back([&] {
        for (std::size_t i; (i = next++) < files.size();) work(files[i]);
      });
    }
    for (auto& t : pool) t.join();
    const double w = clockSeconds(CLOCK_MONOTONIC) - wall0;
    wall += w;
    cpu += clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    state.SetIterationTime(w);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["files_per_s"] = static_cast<double>(files.size()) * n / wall;
  state.counters["audio_s_per_cpu_s"] = audioSeconds * n / cpu;
  state.counters["cpu_s_per_file"] = cpu / n / static_cast<double>(files.size());
}

int threadsArg(const benchmark::State& state) {
  return state.range(0) > 0 ? static_cast<int>(state.range(0))
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void BM_Fingerprint(benchmark::State& state) {
  const SoundScanOptions options;
  overAllFiles(state, threadsArg(state), [&](const BenchFile& f) {
    benchmark::DoNotOptimize(SoundEngine(localFileSystem(), CancelToken{}).fingerprint(f.path, std::nullopt, options));
  });
}
// 0 = all cores.
BENCHMARK(BM_Fingerprint)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FullDecode(benchmark::State& state) {
  overAllFiles(state, threadsArg(state), [](const BenchFile& f) { benchmark::DoNotOptimize(decodeWhole(f.path)); });
}
BENCHMARK(BM_FullDecode)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// Per file, on one thread: CPU time of a fingerprint over CPU time of a full
// decode. The goal is a ratio below 0.25 for every file.
void BM_FingerprintOverFullDecode(benchmark::State& state) {
  const auto& files = benchFiles();
  if (files.empty()) {
    state.SkipWithError("set SOUND_BENCH_DIR (bench/sound.sh does)");
    return;
  }
  const SoundScanOptions options;
  double worst = 0, sum = 0;
  for (auto _ : state) {
    for (const BenchFile& f : files) {
      const double t0 = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
      benchmark::DoNotOptimize(SoundEngine(localFileSystem(), CancelToken{}).fingerprint(f.path, std::nullopt, options));
      const double t1 = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
      benchmark::DoNotOptimize(decodeWhole(f.path));
      const double t2 = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
      const double ratio = (t1 - t0) / (t2 - t1);
      worst = std::max(worst, ratio);
      sum += ratio;
    }
  }
  state.counters["ratio_mean"] = sum / static_cast<double>(files.size() * state.iterations());
  state.counters["ratio_worst"] = worst;
}
BENCHMARK(BM_FingerprintOverFullDecode)->Unit(benchmark::kMillisecond)->Iterations(1);

// One very long recording: the fingerprint must cost about what a 102-second
// file costs, and memory must stay flat (sound.sh reads the peak RSS).
void BM_LongFile(benchmark::State& state) {
  const char* file = std::getenv("SOUND_BENCH_LONG_FILE");
  if (!file) {
    state.SkipWithError("set SOUND_BENCH_LONG_FILE (bench/sound.sh does)");
    return;
  }
  const SoundScanOptions options;
  const QString path = pathFromNative(file);
  for (auto _ : state) benchmark::DoNotOptimize(SoundEngine(localFileSystem(), CancelToken{}).fingerprint(path, std::nullopt, options));
}
BENCHMARK(BM_LongFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
