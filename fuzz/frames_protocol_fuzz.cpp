// The scan's reading of what the video helper sends: a stream of arbitrary
// bytes cut into messages as the scan cuts them (length prefix, then body).
// A message that parses must encode back to the same bytes, so nothing the
// helper sends is ever taken for something else.
#include "app/src/logic/media/video_frames_protocol.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdlib>

namespace fp = frames_protocol;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (size - at >= 4) {
    const std::optional<std::uint32_t> length = fp::bodyLength(data + at);
    if (!length || *length > size - at - 4) return 0;
    const std::uint8_t* body = data + at + 4;
    if (const std::optional<fp::FromHelper> message = fp::parseFromHelper(body, *length)) {
      const fp::Bytes again = std::visit([](const auto& m) { return fp::encode(m); }, *message);
      if (again.size() != *length + 4 || !std::equal(again.begin() + 4, again.end(), body)) std::abort();
    }
    at += 4 + *length;
  }
  return 0;
}
