#include "app/src/logic/engines/engine_factory.h"

#include "app/src/logic/engines/audio_engine.h"
#include "app/src/logic/engines/exact_engine.h"
#include "app/src/logic/engines/image_engine.h"
#include "app/src/logic/engines/sound_engine.h"

void runEngineFor(const FileSystem& fs, const ScanOptions& options, const CancelToken& cancel, const EmitFn& emit,
                  int workers) {
  std::visit(
      [&](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, ExactScanOptions>) {
          ExactEngine(fs, cancel, workers).scan(o, emit);
        } else if constexpr (std::is_same_v<T, ImageScanOptions>) {
          ImageEngine(fs, cancel, workers).scan(o, emit);
        } else if constexpr (std::is_same_v<T, AudioScanOptions>) {
          AudioEngine(fs, cancel, workers).scan(o, emit);
        } else {
          SoundEngine(fs, cancel, workers).scan(o, emit);
        }
      },
      options);
}
