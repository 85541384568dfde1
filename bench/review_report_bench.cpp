// Opening a saved review of 100,000 groups (two members each, paths of
// realistic length, one name in fifty not valid UTF-8): reading it straight
// into its records must take at most half a second of CPU. Beside it the
// floors of nlohmann's lexer (accepting the text, keeping nothing) and of its
// tree (parsing into one), and the time to write the report.
#include "app/src/logic/review/review_report.h"

#include "core/src/platform/native_path.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

ReviewReport largeReview(int groups) {
  ReviewReport report{ScanRequest{ExactScanOptions{{QStringLiteral("/home/user/Pictures"), QStringLiteral("/home/user/Backup")}, 1}},
                      QDateTime::currentDateTimeUtc(), {}, {}};
  report.groups.reserve(groups);
  for (int g = 0; g < groups; ++g) {
    DuplicateGroup group;
    group.key = QStringLiteral("%1").arg(g, 64, 16, QLatin1Char('0'));
    group.size = 1000 + g;
    for (int m = 0; m < 2; ++m) {
      std::string native = "/home/user/" + std::string(m == 0 ? "Pictures" : "Backup") + "/2024/holiday/album " +
                           std::to_string(g / 100) + "/IMG_" + std::to_string(g) + (g % 50 == 0 ? "\xff" : "") + ".jpg";
      DuplicateFile file;
      file.path = pathFromNative(native);
      file.size = group.size;
      file.isOriginal = m == 0;
      file.disk = FileStatus{FileId{2049, static_cast<std::uint64_t>(g * 2 + m + 1)}, FileType::regular, group.size,
                             1700000000123456789 + g, 1700000000123456789 + g};
      file.modified = QDateTime::fromMSecsSinceEpoch(file.disk.modifiedNs / 1000000, Qt::UTC);
      if (m == 1 && g % 3 == 0) report.ticked.insert(file.path);
      group.files.append(file);
    }
    report.groups.append(group);
  }
  return report;
}

const std::string& largeReport() {
  static const std::string json = reviewReportJson(largeReview(100000));
  return json;
}

void BM_OpenReview100kGroups(benchmark::State& state) {
  const std::string& json = largeReport();
  for (auto _ : state) {
    const ReviewReportRead read = parseReviewReport(json);
    if (!read.report) state.SkipWithError(read.error.toStdString().c_str());
    benchmark::DoNotOptimize(read);
  }
  state.counters["reportMB"] = static_cast<double>(json.size()) / 1e6;
}
BENCHMARK(BM_OpenReview100kGroups)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: nlohmann's own parse of the same text into a tree.
void BM_ParseJsonOnly100kGroups(benchmark::State& state) {
  const std::string& json = largeReport();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(json));
}
BENCHMARK(BM_ParseJsonOnly100kGroups)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of any reader on nlohmann's lexer: the text checked, nothing kept.
void BM_AcceptJsonOnly100kGroups(benchmark::State& state) {
  const std::string& json = largeReport();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::accept(json));
}
BENCHMARK(BM_AcceptJsonOnly100kGroups)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveReview100kGroups(benchmark::State& state) {
  const ReviewReport review = largeReview(100000);
  for (auto _ : state) benchmark::DoNotOptimize(reviewReportJson(review));
}
BENCHMARK(BM_SaveReview100kGroups)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
