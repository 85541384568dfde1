// The scan cache's value decoders over arbitrary stored bytes. The first byte
// picks the decoder (exact, image, tags, sound); the rest is the value. A
// value that decodes must encode back to the same bytes (images: to bytes
// that decode again), so nothing read is ever taken for something else.
#include "app/src/logic/cache/cache_records.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const QByteArray value = bytesOf(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      if (const auto v = decodeExactValue(value); v && encodeExactValue(*v) != value) std::abort();
      break;
    case 1:
      // A local time in a clock change's gap comes back moved: only the decode is checked again.
      if (const auto v = decodeImageValue(value); v && !decodeImageValue(encodeImageValue(*v))) std::abort();
      break;
    case 2:
      if (const auto v = decodeTagsValue(value); v && encodeTagsValue(*v) != value) std::abort();
      break;
    default:
      if (const auto v = decodeSoundValue(value); v && encodeSoundValue(*v) != value) std::abort();
      break;
  }
  return 0;
}
