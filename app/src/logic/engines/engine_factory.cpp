/*
 * Runs one scan with the engine that matches the type held in the options variant, and places the
 * cache's start and finish around it. Events pass through a wrapper that holds back the terminal
 * one until the cache has finished; without a cache they go straight to the caller.
 */
#include "app/src/logic/engines/engine_factory.h"

#include "app/src/logic/engines/audio_engine.h"
#include "app/src/logic/engines/exact_engine.h"
#include "app/src/logic/engines/image_engine.h"
#include "app/src/logic/engines/sound_engine.h"
#include "app/src/logic/engines/video_engine.h"
#include "app/src/logic/cache/scan_cache.h"

namespace {

// Takes the engine as a forwarding reference so that a temporary can be passed; it lives until
// scan returns. The cache, which may be null, has to be attached before the scan starts.
template <typename Engine, typename Options>
void run(Engine&& engine, const Options& options, const EmitFn& emit, ScanCache* cache) {
  engine.useCache(cache);
  engine.scan(options, emit);
}

}  // namespace

void runEngineFor(const FileSystem& fs, const ScanOptions& options, const CancelToken& cancel, const EmitFn& emit,
                  int workers, ScanCache* cache) {
  if (cache) cache->beginScan(cancel);
  // Whatever ends the scan, what it computed is written before its last event.
  const EmitFn forward = !cache ? emit : EmitFn([&](const ScanEvent& event) {
    if (!isTerminal(event)) return emit(event);
    // Runs for every terminal event, but only a completed scan has statistics to carry the
    // problem.
    const ScanCacheProblem problem = cache->finishScan();
    if (const auto* done = std::get_if<CompletedEvent>(&event)) {
      // The event is const, so the problem goes into a copy.
      CompletedEvent withProblem = *done;
      withProblem.stats.cacheProblem = problem;
      return emit(withProblem);
    }
    emit(event);
  });
  std::visit(
      [&](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, ExactScanOptions>) {
          run(ExactEngine(fs, cancel, workers), o, forward, cache);
        } else if constexpr (std::is_same_v<T, ImageScanOptions>) {
          run(ImageEngine(fs, cancel, workers), o, forward, cache);
        } else if constexpr (std::is_same_v<T, AudioScanOptions>) {
          run(AudioEngine(fs, cancel, workers), o, forward, cache);
        } else if constexpr (std::is_same_v<T, SoundScanOptions>) {
          run(SoundEngine(fs, cancel, workers), o, forward, cache);
        } else {
          // Takes whatever type is left, so a new kind of options needs its own branch above.
          run(VideoEngine(fs, cancel, workers), o, forward, cache);
        }
      },
      options);
}
