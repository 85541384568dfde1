// The EXIF summary and orientation from arbitrary bytes (JPEG, PNG, WebP and
// TIFF containers reach exiv2).
#include "app/src/logic/media/exif_util.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = bytesOf(data, size);
  const auto info = extractExif(bytes);
  if (info && !info->camera && !info->taken && !info->iso) __builtin_trap();
  const int orientation = exifOrientation(bytes);
  if (orientation < 1 || orientation > 8) __builtin_trap();
  return 0;
}
