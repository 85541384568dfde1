// The image fingerprint (decode by content among the accepted formats within
// the pixel budget, orientation, 32x32 grey, DCT hash) from arbitrary bytes.
#include "app/src/logic/media/image_fingerprint.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = bytesOf(data, size);
  const auto reduced = fingerprintImage(bytes, DecodeScale::reduced);
  if (reduced && (reduced->width < 8 || reduced->height < 8 || (reduced->hash >> 63) != 0)) __builtin_trap();
  fingerprintImage(bytes, DecodeScale::full);
  exceedsPixelBudget(bytes);
  return 0;
}
