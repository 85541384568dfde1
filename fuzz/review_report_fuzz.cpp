// The review report reader over arbitrary bytes: it must give a report or an
// error, never crash or hang. A report it accepts must survive being written
// and read again unchanged.
#include "app/src/logic/review/review_report.h"
#include "fuzz/fuzz_support.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Small limits: the fuzzer explores the checks, not the memory.
  const ReviewReportLimits limits{1 << 20, 20000, 1000, 2000};
  const ReviewReportRead read =
      parseReviewReport(std::string_view(reinterpret_cast<const char*>(data), size), limits);
  if (!read.report) {
    if (read.error.isEmpty()) __builtin_trap();
    return 0;
  }
  const std::string written = reviewReportJson(*read.report);
  const ReviewReportRead again = parseReviewReport(written);
  if (!again.report || reviewReportJson(*again.report) != written) __builtin_trap();
  return 0;
}
