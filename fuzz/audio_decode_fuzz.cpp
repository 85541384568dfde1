// The audio decoder over bytes in memory: demux, decode and convert until the
// end, a failure or the first 102 s of audio (what the fingerprint reads).
// The budget is smaller than a scan's so a slow input shows as a timeout
// only when the budget itself fails.
#include "app/src/logic/engines/mf_audio.h"
#include "fuzz/fuzz_support.h"

#include <chrono>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MfAudioBudget budget;
  budget.time = std::chrono::seconds(5);
  try {
    MfAudioDecoder decoder = MfAudioDecoder::openBytes(bytesOf(data, size), CancelToken(), budget);
    const MfAudioFormat format = decoder.format();
    if (format.sampleRate <= 0 || format.channels <= 0) __builtin_trap();
    std::int64_t frames = 0;
    while (frames < std::int64_t{102} * format.sampleRate) {
      const std::vector<std::int16_t> chunk = decoder.read();
      if (chunk.empty()) break;
      if (chunk.size() % static_cast<std::size_t>(format.channels) != 0) __builtin_trap();
      frames += static_cast<std::int64_t>(chunk.size()) / format.channels;
    }
  } catch (const MfAudioException&) {
  }
  return 0;
}
