// Cost of folding scan events into the scan state while many groups are
// listed: progress events must share the group list, group reports copy it
// once.
#include "app/src/di/scan_controller.h"
#include "app/src/logic/pipeline/scanner.h"
#include "app/src/logic/pipeline/tests/hand_fed_scanner.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kListedGroups = 50'000;
constexpr int kEvents = 100'000;

// Index 1234 gives key1234 with /data/folder234/file1234a and file1234b, the second modified one
// second later. The same index gives the same key again, which BM_FoldGroupGrowth relies on.
DuplicateGroup makeGroup(int index) {
  const QDateTime when = QDateTime::fromSecsSinceEpoch(1'700'000'000 + index, Qt::UTC);
  const QString base = QStringLiteral("/data/folder%1/file").arg(index % 1000);
  QList<DuplicateFile> files = {{base + QString::number(index) + "a", 4096, when, true, std::monostate{}},
                                {base + QString::number(index) + "b", 4096, when.addSecs(1), false, std::monostate{}}};
  return DuplicateGroup{QStringLiteral("key%1").arg(index), 4096, files};
}

// A controller in the middle of a scan with kListedGroups groups listed.
struct RunningScan {
  // The scan is started before the prepared state is emitted, so the 50,000 groups are put in
  // place in one step instead of by as many reports.
  RunningScan() {
    controller.start({ExactScanOptions{{"/data"}, 1}});
    ScanUiState listed;
    listed.phase = ScanPhase::hashing;
    listed.groups.reserve(kListedGroups);
    for (int i = 0; i < kListedGroups; ++i) listed.groups.append(makeGroup(i));
    controller.emit(std::move(listed));
  }
  // Declared before the controller: members are built in this order and destroyed in reverse, so
  // the scanner exists for as long as the controller does.
  HandFedScanner scanner;
  ScanController controller{scanner, localFileSystem()};
};

void BM_FoldHashingEvents(benchmark::State& state) {
  RunningScan scan;
  // Built ahead of the timed loop, so that making the path strings is not measured.
  std::vector<ScanEvent> events;
  events.reserve(kEvents);
  for (int i = 0; i < kEvents; ++i) events.push_back(HashingEvent{i, kEvents, QStringLiteral("/data/f%1").arg(i)});
  for (auto _ : state) {
    for (const ScanEvent& e : events) scan.scanner.send(e);
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_FoldHashingEvents)->Unit(benchmark::kMillisecond);

// Scan-like stream: 99 progress events for every group report.
void BM_FoldMixedEvents(benchmark::State& state) {
  RunningScan scan;
  std::vector<ScanEvent> events;
  events.reserve(kEvents);
  for (int i = 0; i < kEvents; ++i) {
    // Indexes 99, 199 and so on up to 99,999 report a group: 1,000 reports to 99,900 progress
    // events a pass. Their keys start at key50099, past the listed ones, and come again in later
    // passes.
    if (i % 100 == 99) events.push_back(GroupFoundEvent{makeGroup(kListedGroups + i), {}});
    else events.push_back(HashingEvent{i, kEvents, QStringLiteral("/data/f%1").arg(i)});
  }
  for (auto _ : state) {
    for (const ScanEvent& e : events) scan.scanner.send(e);
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_FoldMixedEvents)->Unit(benchmark::kMillisecond);

// One report that grows a listed group, with 50,000 groups listed.
void BM_FoldGroupGrowth(benchmark::State& state) {
  RunningScan scan;
  // Index 25,000 is already listed with two files; this copy has three. The event stays the same,
  // so only the first iteration of a run brings a new file.
  DuplicateGroup grown = makeGroup(kListedGroups / 2);
  grown.files.append(DuplicateFile{"/data/extra", 4096, grown.files.first().modified.addSecs(5), false, std::monostate{}});
  const ScanEvent event = GroupFoundEvent{grown, {}};
  for (auto _ : state) scan.scanner.send(event);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FoldGroupGrowth)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Keeps a reference to argc, so it lives in main beside it.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
