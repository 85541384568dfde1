// Tags read per second: a whole music scan (fuzzy off) over the library folder
// named by SORVINDE_MUSIC_LIBRARY, one reader thread against all of them.
// bench/music.sh makes the library.
#include "app/src/logic/engines/audio_engine.h"
#include "core/src/platform/native_path.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_MusicScan(benchmark::State& state) {
  const char* library = std::getenv("SORVINDE_MUSIC_LIBRARY");
  if (library == nullptr || *library == '\0') {
    state.SkipWithError("SORVINDE_MUSIC_LIBRARY is not set");
    return;
  }
  AudioScanOptions options;
  options.roots = {pathFromNative(library)};
  options.tolerance = std::chrono::seconds(2);
  const int workers = static_cast<int>(state.range(0));

  std::int64_t files = 0;
  std::int64_t groups = 0;
  bool failed = false;
  for (auto _ : state) {
    AudioEngine(localFileSystem(), CancelToken{}, workers).scan(options, [&](const ScanEvent& e) {
      if (const auto* done = std::get_if<CompletedEvent>(&e)) files += done->stats.filesChecked;
      if (std::holds_alternative<GroupFoundEvent>(e)) ++groups;
      if (std::holds_alternative<FailedEvent>(e)) failed = true;
    });
  }
  if (failed) state.SkipWithError("the scan failed");
  state.counters["files"] = static_cast<double>(files) / state.iterations();
  state.counters["tags/s"] = benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsRate);
  state.counters["groupEvents"] = static_cast<double>(groups) / state.iterations();
}

// The argument is the number of reader threads.
BENCHMARK(BM_MusicScan)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
