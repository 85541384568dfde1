// The results area under a stream of groups of 3 files. Reported: the
// longest interface-thread stall of one batch (events folded plus the
// redraw), the total, and the time to paint every screen of the finished
// 100,000-group list while scrolling from top to bottom. BM_WindowReplay
// plays a scan of 100,000 groups of 2 into the window as the scanner
// delivers it, from another thread through the event queue.
#include "app/src/di/scan_controller.h"
#include "app/src/logic/pipeline/scanner.h"
#include "app/src/ui/results_area.h"
#include "app/src/ui/results_header.h"
#include "app/src/ui/results_list.h"
#include "app/src/ui/thumbnail_cache.h"
#include "core/src/app/locale_controller.h"
#include "core/src/platform/native_path.h"
#include "core/src/services/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int kGroups = 100000;

DuplicateGroup groupNumber(int i, int members = 3) {
  DuplicateGroup g;
  g.key = QStringLiteral("%1").arg(i, 64, 16, QLatin1Char('0'));
  g.size = 1000 + i;
  const QDateTime base(QDate(2024, 1, 1), QTime(0, 0));
  for (int f = 0; f < members; ++f) {
    g.files.append({QStringLiteral("/data/folder%1/sub/file_%2_%3.bin").arg(i % 997).arg(i).arg(f), g.size,
                    base.addSecs(i * members + f), f == 0, {}});
  }
  return g;
}

struct Rig {
  QTemporaryDir dir;
  JsonSettingsService settings{dir.path()};
  TovrelLocaleController locale{settings, LocaleSources{[] { return std::optional<QString>("en"); },
                                                        [] { return std::optional<QString>(); },
                                                        [] { return std::optional<QString>(); }}};
  DuplicateScanner scanner{localFileSystem()};
  ScanController scan{scanner, localFileSystem()};
  ThumbnailCache cache;
  ResultsArea area{scan, locale, cache, localFileSystem()};
};

// Paints every screen of the list from top to bottom.
void scrollThrough(benchmark::State& state, ResultsArea& area) {
  ResultsList* list = area.list();
  QScrollBar* bar = list->verticalScrollBar();
  // Rendering into an image forces a full paint of every frame.
  QImage target(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QElapsedTimer scroll;
  scroll.start();
  int frames = 0;
  double worstFrame = 0;
  for (int y = 0; y <= bar->maximum(); y += bar->pageStep(), ++frames) {
    QElapsedTimer frame;
    frame.start();
    bar->setValue(y);
    list->viewport()->render(&target);
    worstFrame = std::max(worstFrame, frame.nsecsElapsed() / 1e6);
  }
  state.counters["scroll_total_ms"] = scroll.nsecsElapsed() / 1e6;
  state.counters["scroll_frames"] = frames;
  state.counters["scroll_worst_frame_ms"] = worstFrame;
}

// The area's own share: each batch of groups arrives as one published state
// (what the area sees when it draws once per frame), 100,000 groups in all.
void BM_AreaStream(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Rig rig;
    rig.area.resize(900, 700);
    rig.area.show();
    QImage frame(rig.area.list()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    ScanUiState next;
    next.phase = ScanPhase::hashing;
    QElapsedTimer total;
    total.start();
    double worstMs = 0;
    for (int i = 0; i < kGroups; i += batch) {
      for (int j = i; j < std::min(kGroups, i + batch); ++j) next.groups.append(groupNumber(j));
      QElapsedTimer one;
      one.start();
      rig.scan.emit(next);
      rig.area.flush();
      rig.area.list()->viewport()->render(&frame);
      worstMs = std::max(worstMs, one.nsecsElapsed() / 1e6);
    }
    next.phase = ScanPhase::completed;
    rig.scan.emit(next);
    rig.area.flush();
    state.counters["worst_batch_ms"] = worstMs;
    state.counters["total_ms"] = total.nsecsElapsed() / 1e6;
    rig.area.selectCopies();
    scrollThrough(state, rig.area);
  }
}
BENCHMARK(BM_AreaStream)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole road: every group goes through ScanController::onEvent as a
// group event, batches of 500 events between two redraws. The controller
// rebuilds its list on every event, so the cost per batch grows with the
// number of groups already listed; the argument is the number of groups.
void BM_ControllerStream(benchmark::State& state) {
  const int groups = static_cast<int>(state.range(0));
  constexpr int kBatch = 500;
  for (auto _ : state) {
    Rig rig;
    rig.area.resize(900, 700);
    rig.area.show();
    QImage frame(rig.area.list()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    rig.scan.onEvent(EnumeratingEvent{1, groups * 3, QStringLiteral("/data")});
    QElapsedTimer total;
    total.start();
    double worstMs = 0, foldMs = 0, drawMs = 0;
    for (int i = 0; i < groups; i += kBatch) {
      QElapsedTimer one;
      one.start();
      for (int j = i; j < std::min(groups, i + kBatch); ++j) rig.scan.onEvent(GroupFoundEvent{groupNumber(j), {}});
      const double fold = one.nsecsElapsed() / 1e6;
      rig.area.flush();
      rig.area.list()->viewport()->render(&frame);
      const double all = one.nsecsElapsed() / 1e6;
      foldMs += fold;
      drawMs += all - fold;
      worstMs = std::max(worstMs, all);
    }
    state.counters["worst_batch_ms"] = worstMs;
    state.counters["controller_fold_ms"] = foldMs;
    state.counters["area_draw_ms"] = drawMs;
    state.counters["total_ms"] = total.nsecsElapsed() / 1e6;
  }
}
BENCHMARK(BM_ControllerStream)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory of this process in bytes (Linux).
double residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0;
}


constexpr int kReplayGroups = 100000;

// A scan of 100,000 groups (200,000 files) replayed through the real
// scanner: a worker thread emits a hashing event before each group report,
// as fast as it can, into the window, which redraws; the list is scrolled to
// the middle half-way through. A zero-interval timer ticks whenever the
// interface thread gets back to its event loop; the longest gap between two
// ticks is the longest the window was unresponsive.
void BM_WindowReplay(benchmark::State& state) {
  for (auto _ : state) {
    auto reports = std::make_shared<std::vector<GroupFoundEvent>>();
    reports->reserve(kReplayGroups);
    for (int i = 0; i < kReplayGroups; ++i) reports->push_back(GroupFoundEvent{groupNumber(i, 2), {}});
    const double memoryBefore = residentBytes();
    Rig rig;
    rig.area.resize(900, 700);
    rig.area.show();
    std::atomic<qint64> lastEventAt{0};
    QElapsedTimer clock;
    clock.start();
    rig.scanner.setRunnerForTesting([reports, &lastEventAt, &clock](const ScanOptions&, const CancelToken&,
                                                                   const std::function<void(const ScanEvent&)>& emit) {
      emit(EnumeratingEvent{1, kReplayGroups * 2, QStringLiteral("/data")});
      for (int i = 0; i < kReplayGroups; ++i) {
        emit(HashingEvent{i * 2 + 2, std::nullopt, (*reports)[i].group.files[1].path});
        emit((*reports)[i]);
      }
      lastEventAt = clock.nsecsElapsed();
      emit(CompletedEvent{ScanStats{1, kReplayGroups * 2, kReplayGroups * 4, 0}});
    });

    QElapsedTimer sinceTick;
    sinceTick.start();
    double longestGapMs = 0;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
      longestGapMs = std::max(longestGapMs, sinceTick.nsecsElapsed() / 1e6);
      sinceTick.restart();
    });
    heartbeat.start();

    const qint64 startedAt = clock.nsecsElapsed();
    rig.scan.start({ExactScanOptions{{QStringLiteral("/data")}, 1}});
    bool scrolled = false;
    // Until the window lists the finished scan.
    for (;;) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      const QList<DuplicateGroup>& listed = rig.area.list()->groups();
      if (!scrolled && listed.size() >= kReplayGroups / 2) {
        QScrollBar* bar = rig.area.list()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        scrolled = true;
      }
      if (rig.scan.progressState().phase == ScanPhase::completed && listed.size() == kReplayGroups &&
          !rig.area.list()->isRunning()) {
        break;
      }
    }
    const qint64 doneAt = clock.nsecsElapsed();
    // The last redraw counts too: let the heartbeat tick once more.
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    state.counters["longest_busy_ms"] = longestGapMs;
    state.counters["last_event_to_final_list_ms"] = (doneAt - lastEventAt) / 1e6;
    state.counters["wall_ms"] = (doneAt - startedAt) / 1e6;
    state.counters["bytes_per_listed_file"] = (residentBytes() - memoryBefore) / (kReplayGroups * 2.0);
  }
}
BENCHMARK(BM_WindowReplay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
